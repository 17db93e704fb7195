// Bobs its object up and down while it is enabled.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"

namespace veldrane {

class AnimateUpDown final : public Behaviour {
public:
    static void Describe(Type<AnimateUpDown>& type);

    // Adds the component when it is missing. The object rests where it is now, even in the middle of a bob.
    static AnimateUpDown& Create(GameObject& object, float duration, float delay, const Vec3& offset);
    // Nothing for an object without the component.
    static void Stop(GameObject& object);

    // Both put the object back at its rest position.
    void StartAnimation();
    void StopAnimation();
    void ResetOrgPosition() { orgPosition = GetTransform().LocalPosition(); }

    void OnCreate() override;
    void OnEnable() override { StartAnimation(); }
    void OnDisable() override { StopAnimation(); }

    // From the rest position to the top.
    Vec3 offset{0, 2, 0};
    // Seconds of each half, and of the pause. Every second round runs backwards, so two pauses fall together.
    float p_duration = 0.42f;
    float p_delay = 0.5f;

private:
    const Vec3& RestPosition();
    void UpDown();

    Sequence mSequence;
    std::optional<Vec3> orgPosition;
};

}  // namespace veldrane
