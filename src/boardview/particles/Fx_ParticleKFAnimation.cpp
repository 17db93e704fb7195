/*
 * Drives the frames of one renderer's own material through a FrameSheet that is bound once, at
 * creation. A failed bind leaves mRenderer empty, which turns later updates into no-ops.
 */
#include "boardview/particles/Fx_ParticleKFAnimation.h"

#include "boardview/ViewTools.h"
#include "platform/render/renderers/Renderer.h"

namespace veldrane {
namespace {

const RegisteredType<Fx_ParticleKFAnimation> kFx_ParticleKFAnimationType;

}  // namespace

void Fx_ParticleKFAnimation::Describe(Type<Fx_ParticleKFAnimation>& type) {
    type.Base<Behaviour>()
        .Field("mLoopType", &Fx_ParticleKFAnimation::mLoopType)
        .Field("mInterval", &Fx_ParticleKFAnimation::mInterval)
        .Field("mSpecifyFrame", &Fx_ParticleKFAnimation::mSpecifyFrame);
}

void Fx_ParticleKFAnimation::OnCreate() {
    Renderer* renderer = GetComponent<Renderer>();
    if (!renderer || !mSheet.Bind(*renderer, "ParticleKFAnimation", mInterval)) return;
    mRenderer = renderer;
    Material& material = *renderer->OwnMaterial();
    // These two modes choose their cell once, here, and only after the bind has succeeded.
    // OnUpdate still passes the mode on to Step, along with mInterval.
    if (mLoopType == LoopType::SpecifyFrame) mSheet.Show(material, mSpecifyFrame);
    if (mLoopType == LoopType::RandFrame) mSheet.Show(material, LookRandom().Range(0, mSheet.LastFrame()));
}

void Fx_ParticleKFAnimation::OnUpdate() {
    if (Material* material = mRenderer ? mRenderer->OwnMaterial() : nullptr)
        mSheet.Step(*material, mLoopType, mInterval);
}

}  // namespace veldrane
