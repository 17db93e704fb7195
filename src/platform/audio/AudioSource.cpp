/*
 * Tracks a source's state and position by unscaled frame time. Play asks AudioDevice for a channel
 * only on a fresh start; pausing, resuming and stopping just change the state, which the device
 * reads at its next sync.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Time.h"

namespace veldrane {
namespace {

const RegisteredType<AudioSource> kAudioSourceType;

}  // namespace

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Base<Behaviour>()
        .Engine()
        .Field("clip", &AudioSource::mClip)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Field("loop", &AudioSource::loop)
        .Field("spread", &AudioSource::spread)
        .Field("spatialBlend", &AudioSource::spatialBlend);
}

void AudioSource::SetClip(AudioClip* clip) {
    Stop();
    mClip = clip;
}

void AudioSource::Play() {
    if (!mClip || !IsActiveAndEnabled()) return;
    // A paused source still holds its channel, so only the state changes; calling Start would
    // begin the clip again.
    if (mState != State::Paused) {
        mTime = 0;
        AudioDevice::Start(*this);
    }
    mState = State::Playing;
}

void AudioSource::Pause() {
    if (mState == State::Playing) mState = State::Paused;
}

void AudioSource::Stop() {
    mState = State::Stopped;
    mTime = 0;
}

void AudioSource::OnUpdate() {
    if (!IsPlaying()) return;
    mTime += Time::UnscaledDelta();
    const float length = mClip->Length();
    if (mTime < length) return;
    if (loop) {
        // Keeps the overshoot: 2.5 seconds into a clip of 2 becomes 0.5. A length of zero is kept
        // away from fmod, which would give NaN.
        mTime = length > 0 ? std::fmod(mTime, length) : 0;
    } else {
        Stop();
    }
}

}  // namespace veldrane
