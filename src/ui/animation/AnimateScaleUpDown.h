// Pulses its object's scale while it is enabled.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"

namespace veldrane {

class AnimateScaleUpDown final : public Behaviour {
public:
    static void Describe(Type<AnimateScaleUpDown>& type);

    // From the original scale.
    void StartAnimation();
    // The scale stays where it is.
    void StopAnimation() { mSequence.Kill(); }

    void OnCreate() override;
    void OnEnable() override { StartAnimation(); }
    void OnDisable() override { StopAnimation(); }

    // The scale at the top of the pulse, not a factor.
    Vec3 upScale{1.05f, 1.1f, 1};
    // Seconds of each half.
    float p_duration = 0.48f;

private:
    void ScaleUpAndDown(const Vec3& rest);

    Sequence mSequence;
    std::optional<Vec3> orgScale;
};

}  // namespace veldrane
