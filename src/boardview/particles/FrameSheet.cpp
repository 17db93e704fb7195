/*
 * Plays a texture sheet by writing a frame number into a material. Bind checks the material, works
 * out the last frame and shows frame 0, so it has to succeed before Step is of use. Step then
 * waits for the due time, asks NextFrame for the index and passes it to Show, which also remembers
 * it as the start of the next step.
 */
#include "boardview/particles/FrameSheet.h"

#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "platform/core/Time.h"
#include "platform/render/renderers/Renderer.h"

namespace veldrane {
namespace {

constexpr std::string_view kColumns = "_SizeX";
constexpr std::string_view kRows = "_SizeY";
constexpr std::string_view kFrame = "_Index";

}  // namespace

void Describe(EnumType<LoopType>& type) {
    type.Value("Once", LoopType::Once)
        .Value("PingPong", LoopType::PingPong)
        .Value("Loop", LoopType::Loop)
        .Value("SpecifyFrame", LoopType::SpecifyFrame)
        .Value("RandFrame", LoopType::RandFrame);
}

bool FrameSheet::Bind(Renderer& renderer, std::string_view owner, float interval) {
    Material* material = renderer.OwnMaterial();
    if (!material) return false;
    // All three properties are needed: two give the size of the sheet, and the third receives the
    // frame.
    if (!material->HasProperty(kColumns) || !material->HasProperty(kRows) || !material->HasProperty(kFrame)) {
        FWDebugUtil::LogError("[{0}]检测到非法Shader!GameObject路径: {1}|材质: {2}", owner,
                              GameGlobal::GetGameObjectPath(renderer.GetGameObject()), material->Name());
        return false;
    }
    const float cells = std::trunc(material->GetFloat(kColumns)) * std::trunc(material->GetFloat(kRows));
    // A sheet of 4 by 4 has 16 cells and the last index 15. The lower limit of one cell keeps the
    // index at 0 for a sheet size of zero.
    mFrameMaxIndex = std::max(1, TruncateTo(cells)) - 1;
    mNextTime = Time::UnscaledNow() + interval;
    Show(*material, 0);
    return true;
}

void FrameSheet::Show(Material& material, int frame) {
    mCurIndex = frame;
    material.SetFloat(kFrame, static_cast<float>(frame));
}

void FrameSheet::Step(Material& material, LoopType loop, float interval) {
    if (Time::UnscaledNow() < mNextTime) return;
    Show(material, NextFrame(loop));
    // Counted from now and not from the missed due time, so a long stall costs one step and is not
    // caught up in a burst.
    mNextTime = Time::UnscaledNow() + interval;
}

int FrameSheet::NextFrame(LoopType loop) {
    switch (loop) {
        case LoopType::Once: return std::min(mCurIndex + 1, mFrameMaxIndex);
        case LoopType::Loop: return mCurIndex >= mFrameMaxIndex ? 0 : mCurIndex + 1;
        case LoopType::PingPong:
            // With a last index of 2 the frames run 0, 1, 2, 1, 0, 1. On a single cell both tests
            // hold, the second one wins, and the `min` below keeps the frame at 0.
            if (mCurIndex >= mFrameMaxIndex) mDirection = -1;
            if (mCurIndex <= 0) mDirection = 1;
            return std::min(mCurIndex + mDirection, mFrameMaxIndex);
        default: return mCurIndex;
    }
}

}  // namespace veldrane
