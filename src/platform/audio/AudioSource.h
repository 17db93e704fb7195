// Plays one clip at a time. Its state follows the unscaled frame clock, so it is the same with no sound device.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

class AudioSource final : public Behaviour {
public:
    static void Describe(Type<AudioSource>& type);

    AudioClip* Clip() const { return mClip.Get(); }
    // Stops what was playing or paused, and starts nothing.
    void SetClip(AudioClip* clip);

    // Goes on after a Pause, and otherwise starts from the beginning. Nothing without a clip, or while switched off.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return mState == State::Playing && mClip; }
    // Seconds into the clip.
    float PlayTime() const { return mTime; }

    void OnDisable() override { Stop(); }
    void OnUpdate() override;

    // These apply while it plays. The mixer clamps the volume to 0..1.
    float volume = 1;
    bool mute = false;
    bool loop = false;
    // Only stored: all sound is flat.
    float spread = 0;
    float spatialBlend = 0;

private:
    friend class AudioDevice;
    enum class State { Stopped, Playing, Paused };

    AssetRef<AudioClip> mClip;
    State mState = State::Stopped;
    float mTime = 0;
};

}  // namespace veldrane
