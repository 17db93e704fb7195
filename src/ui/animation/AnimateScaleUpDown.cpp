#include "ui/animation/AnimateScaleUpDown.h"

#include "platform/tween/Tweens.h"

namespace veldrane {
namespace {

const RegisteredType<AnimateScaleUpDown> kAnimateScaleUpDownType;

}  // namespace

void AnimateScaleUpDown::Describe(Type<AnimateScaleUpDown>& type) {
    type.Base<Behaviour>()
        .Field("upScale", &AnimateScaleUpDown::upScale)
        .Field("p_duration", &AnimateScaleUpDown::p_duration);
}

void AnimateScaleUpDown::OnCreate() {
    if (!orgScale) orgScale = GetTransform().LocalScale();
}

void AnimateScaleUpDown::StartAnimation() {
    mSequence.Kill();
    if (!orgScale) orgScale = GetTransform().LocalScale();
    GetTransform().SetLocalScale(*orgScale);
    ScaleUpAndDown(*orgScale);
}

void AnimateScaleUpDown::ScaleUpAndDown(const Vec3& rest) {
    mSequence = Tweens::NewSequence()
                    .SetLoops(kLoopForever)
                    .Append(Tweens::Scale(GetTransform(), upScale, p_duration).SetEase(Ease::OutQuad))
                    .Append(Tweens::Scale(GetTransform(), rest, p_duration).SetEase(Ease::OutQuad));
}

}  // namespace veldrane
