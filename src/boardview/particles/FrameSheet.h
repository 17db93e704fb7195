// Steps a material through the cells of its texture sheet. It runs on real time, so a paused game does not stop it.
#pragma once

#include "platform/core/Type.h"

namespace veldrane {

class Material;
class Renderer;

// With the last two, the frame that it starts on stays.
enum class LoopType : uint8_t { Once, PingPong, Loop, SpecifyFrame, RandFrame };
void Describe(EnumType<LoopType>& type);

class FrameSheet {
public:
    // False for a renderer without a material, and, with an error under `owner`, for a material that is no sheet.
    bool Bind(Renderer& renderer, std::string_view owner, float interval);
    int LastFrame() const { return mFrameMaxIndex; }
    void Show(Material& material, int frame);
    // Moves on by one frame when it is due.
    void Step(Material& material, LoopType loop, float interval);

private:
    int NextFrame(LoopType loop);

    int mFrameMaxIndex = 0;
    int mCurIndex = 0;
    int mDirection = 1;
    double mNextTime = 0;
};

}  // namespace veldrane
