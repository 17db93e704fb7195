// A screen, popup or panel that an addon drives. A hidden frame stays active and keeps its events: it merely lies
// behind the UI camera's far plane, until it is shown again or collected.
#pragma once

#include "luahost/frames/FrameStrataInt.h"
#include "luahost/frames/LuaToVariables.h"

namespace veldrane {

class LuaCSFrame final : public LuaToVariables {
public:
    static void Describe(Type<LuaCSFrame>& type);
    // The Lua table that holds the frames' self tables by name.
    static constexpr std::string_view kFrameTable = "Qgui";

    void SetFrameStrata(int frameStrata);
    void SetFrameLevel(int depth);
    int GetFrameStrata() const;
    int GetFrameLevel() const;

    void BringToFront(float val = 0);
    // Throws while there is no UI camera.
    void BringToBack();
    // Places the frame at that depth, counted in half heights of the UI root.
    void BeDepthTweening(float val);
    bool BACKGROUND() const { return mDepthInBackground; }
    // When it went to the background, in seconds of game time; the largest int while it is shown.
    int GetFadeTime() const { return FadeOutTime; }

    // Gives the depth state back; strata and level have no effect afterwards.
    void DOFadeInDestroy();

    void OnCreate() override;

    // Whether the last GetOrCreateFrame of this frame made it.
    bool BeCreate = false;

private:
    static constexpr int kNeverFades = std::numeric_limits<int>::max();

    void OnDestroy() override;
    void TearDown() override;
    void Unref() const;

    bool mDepthInBackground = false;
    int FadeOutTime = kNeverFades;
    std::unique_ptr<FrameStrataInt> mStrata;
};

}  // namespace veldrane
