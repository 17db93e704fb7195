// An idle wobble: the object stretches sideways and, a moment later and twice as fast, squashes. Runs while enabled.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/tween/Ease.h"

namespace veldrane {

class AnimatePudding final : public Behaviour {
public:
    static void Describe(Type<AnimatePudding>& type);

    // Starts it from the object's original scale, adding the component when it is missing.
    static void Do(GameObject& target);
    // From the present scale.
    void StartAnimation();
    void StopAnimation();
    // Also kills every tween of the transform.
    void ResetOriginal();
    void TweenScaleToOriginal();

    void OnCreate() override { originalScale = GetTransform().LocalScale(); }
    void OnEnable() override { Do(GetGameObject()); }
    void OnDisable() override { StopAnimation(); }

    Vec2 kTargetScale{1.02f, 0.97f};
    // Seconds of the sideways stretch.
    float kDuration = 1.2f;
    bool playOnce = false;
    // Always the shortest wait before the squash.
    bool playNotRandom = false;
    Ease ease = Ease::InOutCubic;

private:
    Routine CoAnimate();

    // None until the object has been active.
    std::optional<Vec3> originalScale;
};

}  // namespace veldrane
