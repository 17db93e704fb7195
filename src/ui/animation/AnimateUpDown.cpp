#include "ui/animation/AnimateUpDown.h"

#include "platform/tween/Tweens.h"

namespace veldrane {
namespace {

const RegisteredType<AnimateUpDown> kAnimateUpDownType;

}  // namespace

void AnimateUpDown::Describe(Type<AnimateUpDown>& type) {
    type.Base<Behaviour>()
        .Field("offset", &AnimateUpDown::offset)
        .Field("p_duration", &AnimateUpDown::p_duration)
        .Field("p_delay", &AnimateUpDown::p_delay);
}

AnimateUpDown& AnimateUpDown::Create(GameObject& object, float duration, float delay, const Vec3& offset) {
    auto& bob = object.GetOrAddComponent<AnimateUpDown>();
    bob.p_duration = duration;
    bob.p_delay = delay;
    bob.offset = offset;
    bob.ResetOrgPosition();
    bob.StartAnimation();
    return bob;
}

void AnimateUpDown::Stop(GameObject& object) {
    if (auto* bob = object.GetComponent<AnimateUpDown>()) bob->StopAnimation();
}

void AnimateUpDown::OnCreate() {
    if (!orgPosition) ResetOrgPosition();
}

const Vec3& AnimateUpDown::RestPosition() {
    return orgPosition ? *orgPosition : orgPosition.emplace(GetTransform().LocalPosition());
}

void AnimateUpDown::StartAnimation() {
    StopAnimation();
    UpDown();
}

void AnimateUpDown::StopAnimation() {
    mSequence.Kill();
    GetTransform().SetLocalPosition(RestPosition());
}

void AnimateUpDown::UpDown() {
    mSequence = Tweens::NewSequence()
                    .SetLoops(kLoopForever, LoopKind::Yoyo)
                    .Append(Tweens::LocalMove(GetTransform(), RestPosition() + offset, p_duration))
                    .Append(Tweens::LocalMove(GetTransform(), RestPosition(), p_duration))
                    .AppendInterval(p_delay);
}

}  // namespace veldrane
