// A beam between two points or two hinges, drawn by the line renderer of its object with a texture that scrolls or
// runs through the cells of a sheet.
#pragma once

#include "boardview/particles/FrameSheet.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

class LineRenderer;

enum class UVAnimation : uint8_t { None, Roll, SeqAnim };
void Describe(EnumType<UVAnimation>& type);

class Fx_LineBBParticle final : public Behaviour {
public:
    static void Describe(Type<Fx_LineBBParticle>& type);

    // Forgets the ends and the scroll, and draws nothing until it has new ends.
    void Clear();

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override { Clear(); }

    // In world space. They count unless the beam uses its hinges.
    Vec3 mStartPos{0};
    Vec3 mEndPos{0};
    // Seconds between two frames.
    float mInterval = 0.5f;

private:
    std::pair<Vec3, Vec3> Ends() const;
    void Rebuild(LineRenderer& line);
    // How much of its length the beam has reached.
    float Grow();
    void Roll(Material& material);
    Material* BeamMaterial() const;

    // None when its material is unfit.
    Ref<LineRenderer> mLineRenderer;
    UVAnimation mUVAnimType = UVAnimation::None;
    LoopType mLoopType = LoopType::Once;
    // Pictures per second.
    Vec2 rollSpeed{0};
    bool mIsUseHange = false;
    Ref<Transform> mStartHinge;
    Ref<Transform> mEndHinge;
    int mSegment = 2;
    // The seconds that it takes to reach its length after each switch-on.
    float mExtendTime = 0;

    FrameSheet mSheet;
    // The seconds of a growth under way.
    std::optional<float> mExtend;
    Vec2 mRollOffset{0};
    Vec2 mRollSign{1};
    Vec3 mLastStartPos{0};
    Vec3 mLastEndPos{0};
    int mLastSegment = 2;
};

}  // namespace veldrane
