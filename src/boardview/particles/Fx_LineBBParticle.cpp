/*
 * Draws a beam as a line of evenly spaced points between two ends and animates its material by
 * rolling the texture or stepping through a sheet. OnCreate settles whether there is a usable
 * line; if not, the reference stays empty and the updates do nothing. Each update first rebuilds
 * the points, if the ends, the segment count or the growth call for it, and then animates.
 * OnEnable restarts the growth from the start point.
 */
#include "boardview/particles/Fx_LineBBParticle.h"

#include "platform/core/Time.h"
#include "platform/render/renderers/LineRenderer.h"

namespace veldrane {
namespace {

const RegisteredType<Fx_LineBBParticle> kFx_LineBBParticleType;

constexpr int kMaxSegments = 1024;

void WrapRoll(LoopType loop, float& offset, float& sign) {
    // Loop jumps from 1 back to 0, while the other modes stop at 1.
    if (loop != LoopType::PingPong) {
        if (offset >= 1) offset = loop == LoopType::Loop ? 0 : 1;
        // PingPong turns at both ends: 1.05 becomes 1 and the sign flips. The tests are strict, so
        // an offset resting exactly on 0 or 1 does not flip again.
        sign = 1;
    } else if (offset > 1 || offset < 0) {
        offset = Clamp01(offset);
        sign = -sign;
    }
}

}  // namespace

void Describe(EnumType<UVAnimation>& type) {
    type.Value("None", UVAnimation::None).Value("Roll", UVAnimation::Roll).Value("SeqAnim", UVAnimation::SeqAnim);
}

void Fx_LineBBParticle::Describe(Type<Fx_LineBBParticle>& type) {
    type.Base<Behaviour>()
        .Field("mLineRenderer", &Fx_LineBBParticle::mLineRenderer)
        .Field("mUVAnimType", &Fx_LineBBParticle::mUVAnimType)
        .Field("mLoopType", &Fx_LineBBParticle::mLoopType)
        .Field("rollSpeed", &Fx_LineBBParticle::rollSpeed)
        .Field("mInterval", &Fx_LineBBParticle::mInterval)
        .Field("mIsUseHange", &Fx_LineBBParticle::mIsUseHange)
        .Field("mStartHinge", &Fx_LineBBParticle::mStartHinge)
        .Field("mEndHinge", &Fx_LineBBParticle::mEndHinge)
        .Field("mSegment", &Fx_LineBBParticle::mSegment)
        .Field("mExtendTime", &Fx_LineBBParticle::mExtendTime)
        .Field("mStartPos", &Fx_LineBBParticle::mStartPos)
        .Field("mEndPos", &Fx_LineBBParticle::mEndPos);
}

void Fx_LineBBParticle::OnCreate() {
    if (!mLineRenderer) mLineRenderer = GetComponent<LineRenderer>();
    if (!mLineRenderer) return;
    // The points are world positions, so moving the object to the middle of the beam does not
    // shift them.
    mLineRenderer->useWorldSpace = true;
    // Bind runs for every animation type, so a rolling beam needs a sheet material too.
    if (!mSheet.Bind(*mLineRenderer, "LineBBParticle", mInterval)) mLineRenderer = nullptr;
}

void Fx_LineBBParticle::OnEnable() {
    if (mExtendTime > 0) mExtend = 0;
    Material* material = BeamMaterial();
    if (material && mUVAnimType == UVAnimation::SeqAnim) mSheet.Step(*material, mLoopType, mInterval);
}

void Fx_LineBBParticle::OnUpdate() {
    Material* material = BeamMaterial();
    // A material is only found through a line, so the line can be used without a test below.
    if (!material) return;
    Rebuild(*mLineRenderer);
    if (mUVAnimType == UVAnimation::SeqAnim) mSheet.Step(*material, mLoopType, mInterval);
    if (mUVAnimType == UVAnimation::Roll) Roll(*material);
}

void Fx_LineBBParticle::Clear() {
    mRollOffset = Vec2(0);
    mRollSign = Vec2(1);
    // Ends and remembered ends are reset together, so Rebuild sees no change and leaves the line
    // empty until an end moves, the segment count changes or a growth starts.
    mStartPos = mEndPos = mLastStartPos = mLastEndPos = Vec3(0);
    if (mLineRenderer) mLineRenderer->SetPointCount(0);
}

Material* Fx_LineBBParticle::BeamMaterial() const { return mLineRenderer ? mLineRenderer->OwnMaterial() : nullptr; }

std::pair<Vec3, Vec3> Fx_LineBBParticle::Ends() const {
    if (!mIsUseHange) return {mStartPos, mEndPos};
    // Hinges count only as a pair; with one missing the beam shrinks to a point at the origin.
    if (mStartHinge && mEndHinge) return {mStartHinge->Position(), mEndHinge->Position()};
    return {Vec3(0), Vec3(0)};
}

void Fx_LineBBParticle::Rebuild(LineRenderer& line) {
    auto [start, end] = Ends();
    // A growing beam is rebuilt on each update even when its ends rest.
    if (NearlyEqual(start, mLastStartPos) && NearlyEqual(end, mLastEndPos) && !mExtend && mSegment == mLastSegment)
        return;

    GetTransform().SetPosition((start + end) / 2.0f);
    if (mExtend) end = Lerp(start, end, Grow());
    // Zero or negative counts give one segment with two points; a count of 4 gives five points, at
    // 0, 0.25, 0.5, 0.75 and 1.
    const int segments = std::clamp(mSegment, 1, kMaxSegments);
    line.SetPointCount(segments + 1);
    for (int i = 0; i <= segments; ++i) line.SetPoint(i, Lerp(start, end, static_cast<float>(i) / segments));
    mLastStartPos = start;
    // During growth this is the shortened end. After the last growth step it still differs from
    // the real end, which makes the next update draw the full length.
    mLastEndPos = end;
    mLastSegment = mSegment;
}

float Fx_LineBBParticle::Grow() {
    // Call this only while `mExtend` holds a value. With an extend time of 0.5 and updates of 0.25
    // seconds the shares are 0 and 0.5; then the value is dropped and the next update draws the
    // whole beam.
    const float share = *mExtend / mExtendTime;
    *mExtend += Time::Delta();
    if (*mExtend >= mExtendTime) mExtend.reset();
    return share;
}

void Fx_LineBBParticle::Roll(Material& material) {
    mRollOffset += rollSpeed * mRollSign * Time::Delta();
    // Each axis wraps and turns by itself, so the two can run at different speeds.
    WrapRoll(mLoopType, mRollOffset.x, mRollSign.x);
    WrapRoll(mLoopType, mRollOffset.y, mRollSign.y);
    material.mainTextureOffset = mRollOffset;
}

}  // namespace veldrane
