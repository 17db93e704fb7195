// A screen area measured between two markers once the screen layout has stretched, from which the scripts take
// random spawn points along its upper and lower edges. The live one is `main`.
#pragma once

#include "platform/scene/Behaviour.h"

struct lua_State;

namespace veldrane {

class StretchedSticker;

class BlockFlowHandler final : public Behaviour {
public:
    static constexpr std::string_view libName = "BlockFlowing";

    static void Describe(Type<BlockFlowHandler>& type);
    static void Register(lua_State* L);

    // The handler made last, while it lives.
    static BlockFlowHandler* main() { return mMain.Get(); }

    // Measures the area between the markers, in this object's space, and hides them.
    void DoSticker();
    // A random x across the area; the "top" point lies at minus half the height and the "bottom" one at plus half.
    Vec2 GetTopPosition() const;
    Vec2 GetBottomPosition() const;
    int RawWidth() const { return mRawWidth; }
    int RawHeight() const { return mRawHeight; }

    void OnCreate() override;
    void OnDestroy() override;

    Ref<GameObject> bottomPosition;
    Ref<GameObject> topPosition;
    // Carries the sticker after whose stretch the area is measured.
    Ref<GameObject> Container;

private:
    float RandomX() const;

    static inline Ref<BlockFlowHandler> mMain;

    Ref<Transform> mTrans;
    int mRawWidth = 2;
    int mRawHeight = 2;
    Ref<StretchedSticker> mSticker;
};

}  // namespace veldrane
