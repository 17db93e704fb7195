#include "ui/animation/AnimatePudding.h"

#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"

namespace veldrane {
namespace {

const RegisteredType<AnimatePudding> kAnimatePuddingType;

constexpr std::string_view kRoutine = "CoAnimate";
constexpr std::array<WaitForSeconds, 5> ArrayYieldWait{{{0.12f}, {0.15f}, {0.2f}, {0.42f}, {1}}};

}  // namespace

void AnimatePudding::Describe(Type<AnimatePudding>& type) {
    type.Base<Behaviour>()
        .Field("kTargetScale", &AnimatePudding::kTargetScale)
        .Field("kDuration", &AnimatePudding::kDuration)
        .Field("playOnce", &AnimatePudding::playOnce)
        .Field("playNotRandom", &AnimatePudding::playNotRandom)
        .Field("ease", &AnimatePudding::ease);
}

void AnimatePudding::Do(GameObject& target) {
    auto& pudding = target.GetOrAddComponent<AnimatePudding>();
    pudding.ResetOriginal();
    pudding.StartAnimation();
}

void AnimatePudding::StartAnimation() {
    StopRoutine(kRoutine);
    StartRoutine(kRoutine, CoAnimate());
}

void AnimatePudding::StopAnimation() {
    StopRoutine(kRoutine);
    ResetOriginal();
}

void AnimatePudding::ResetOriginal() {
    Tweens::Kill(GetTransform());
    if (originalScale) GetTransform().SetLocalScale(*originalScale);
}

void AnimatePudding::TweenScaleToOriginal() {
    if (originalScale) Tweens::Scale(GetTransform(), *originalScale, kDuration / 2);
}

Routine AnimatePudding::CoAnimate() {
    Tweens::Kill(GetTransform());
    const Tween stretch = Tweens::ScaleX(GetTransform(), kTargetScale.x, kDuration).SetEase(ease);
    if (!playOnce) stretch.SetLoops(kLoopForever, LoopKind::Yoyo);

    const int drawn = Random::Range(0, static_cast<int>(ArrayYieldWait.size()));
    co_yield At(ArrayYieldWait, playNotRandom ? 0 : drawn);

    const Tween squash = Tweens::ScaleY(GetTransform(), kTargetScale.y, kDuration / 2).SetEase(ease);
    if (playOnce) {
        squash.OnComplete([self = Ref(this)] {
            if (self) self->TweenScaleToOriginal();
        });
    } else {
        squash.SetLoops(kLoopForever, LoopKind::Yoyo);
    }
}

}  // namespace veldrane
