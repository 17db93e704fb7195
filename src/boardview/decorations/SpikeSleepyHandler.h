// The look of the spike that wakes and sleeps by turns, and blinks while it is awake.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class SpriteAnimation;
class SpriteWidget;

class SpikeSleepyHandler final : public Behaviour {
public:
    static void Describe(Type<SpikeSleepyHandler>& type);
    static SpikeSleepyHandler* Create(GameObject* parent);
    // Plays the frames of that prefix once.
    static void EyeAnimation(SpriteAnimation& animation, std::string_view prefix);

    void SetSprite(std::string_view file);
    void SetSleepyDepth(int value);
    void Play() { StartBlinking("eye_"); }
    void PlayTwinkle() { StartBlinking("rabbit_"); }
    void BlinkHide();
    void StopAnimation() { BlinkHide(); }

    void OnCreate() override;
    void OnEnable() override;

    Ref<SpriteWidget> mSpike;

private:
    // The prefix must be a literal.
    void StartBlinking(std::string_view prefix);
    Routine CoStartAnimation(std::string_view prefix);

    bool playOnAwake = false;
    bool ScaleOnAwake = false;
    Ref<SpriteAnimation> mSpikeAnim;
    Ref<SpriteWidget> mBlinkSprite;
};

}  // namespace veldrane
