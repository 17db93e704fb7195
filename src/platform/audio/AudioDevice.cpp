/*
 * Maps playing sources onto the mixer's channels. Start only reserves a channel; Sync, a task of
 * the Draw stage, begins the clip and carries the source's pause, stop, volume and loop over to
 * the channel each frame. gVoices records which source holds which channel until Release gives it
 * up. A clip is converted on its first playing and the result is kept in the clip.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/EngineLog.h"
#include "platform/scene/FrameLoop.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace veldrane {
namespace {

constexpr int kSamplesPerSecond = 44'100;
constexpr int kBufferSamples = 1024;
constexpr int kChannels = 64;
// Cutting a sound off at once would click.
constexpr int kStopFadeMillis = 40;

// `begun` tells a reserved channel from one whose clip was started, so a clip that has run out
// without looping is not started again.
struct Voice {
    Ref<AudioSource> source;
    bool begun = false;
};

bool gOpen = false;
std::array<Voice, kChannels> gVoices;

void Release(int channel) {
    // A fade makes no progress on a paused channel, so that one is halted outright.
    if (Mix_Paused(channel)) {
        Mix_HaltChannel(channel);
    } else {
        Mix_FadeOutChannel(channel, kStopFadeMillis);
    }
    gVoices[channel] = {};
}

}  // namespace

bool AudioDevice::Open() {
    if (gOpen) return true;
    // No change of format is allowed, so converted clips stay good if the device is opened again.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(kSamplesPerSecond, AUDIO_S16SYS, 2, kBufferSamples, nullptr, 0) != 0) {
        EngineLog::Warning(fmt::format("no sound: {}", SDL_GetError()));
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // A local static, so opening again after Close does not add a second task.
    static const FrameTask sync(FrameStage::Draw, &Sync);
    return gOpen = true;
}

void AudioDevice::Close() {
    if (!std::exchange(gOpen, false)) return;
    gVoices = {};
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Suspend() {
    if (gOpen) Mix_Pause(-1);
}

void AudioDevice::Start(AudioSource& source) {
    if (!gOpen) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        // A restarted source gives up its old channel, which fades out while the new one begins.
        if (gVoices[channel].source == &source) Release(channel);
    }
    // With every channel busy the source plays unheard.
    for (int channel = 0; channel < kChannels; ++channel) {
        // A released channel has no source but may still be fading; taking it then would cut the
        // fade short.
        if (gVoices[channel].source.IsNone() && !Mix_Playing(channel)) {
            gVoices[channel].source = source;
            return;
        }
    }
}

void AudioDevice::Sync() {
    if (!gOpen) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!gVoices[channel].source.IsNone()) {
            SyncChannel(channel);
        } else if (Mix_Paused(channel)) {
            // Suspend can catch a released channel in mid-fade. With no source to resume it, it
            // would stay paused, count as playing and never be handed out again.
            Mix_HaltChannel(channel);
        }
    }
}

void AudioDevice::SyncChannel(int channel) {
    Voice& voice = gVoices[channel];
    const AudioSource* source = voice.source.Get();
    // Comes first because everything below reads the source and its clip.
    if (!source || !source->mClip || source->mState == AudioSource::State::Stopped) return Release(channel);
    if (source->mState == AudioSource::State::Paused) return Mix_Pause(channel);

    // Set before the clip begins, so its first samples have the right volume. A volume of 0.5
    // gives 64 of the mixer's 128.
    Mix_Volume(channel, source->mute ? 0 : RoundToInt(Clamp01(source->volume) * MIX_MAX_VOLUME));
    // Ends a pause of the source as well as one made by Suspend.
    Mix_Resume(channel);
    // A source may be told to loop after it has begun; one told not to is ended by its own clock.
    if (!voice.begun || (source->loop && !Mix_Playing(channel))) {
        voice.begun = true;
        if (Mix_Chunk* chunk = ChunkOf(*source->mClip)) Mix_PlayChannel(channel, chunk, source->loop ? -1 : 0);
    }
}

Mix_Chunk* AudioDevice::ChunkOf(AudioClip& clip) {
    // Empty bytes mean that the conversion was already tried. The chunk is then the result, null
    // after a failure, so a bad clip is logged once and not tried every frame.
    if (clip.mWavBytes.empty()) return clip.mChunk;
    // The bytes are dropped on return, since the chunk holds samples of its own.
    const std::string bytes = std::exchange(clip.mWavBytes, {});
    clip.mChunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE);
    if (!clip.mChunk) EngineLog::Error(fmt::format("sound {}: {}", clip.Name(), SDL_GetError()));
    return clip.mChunk;
}

}  // namespace veldrane
