/*
 * Registers .wav files as clip assets and measures each when it is made. The samples decoded for
 * measuring are freed at once; the file's bytes stay in the clip until AudioDevice converts them
 * for playing.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace veldrane {
namespace {

float LengthOf(std::string_view wavBytes) {
    // By default a file that is cut short would pass for a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 size = 0;
    SDL_RWops* stream = SDL_RWFromConstMem(wavBytes.data(), static_cast<int>(wavBytes.size()));
    // SDL_TRUE makes the loader close the stream, whether it succeeds or not.
    if (!stream || !SDL_LoadWAV_RW(stream, SDL_TRUE, &format, &samples, &size)) Fail("bad sound: {}", SDL_GetError());
    SDL_FreeWAV(samples);

    // 16-bit stereo at 44100 Hz takes 2 * 2 * 44100 = 176400 bytes a second, so 88200 bytes last
    // 0.5 seconds.
    const double bytesPerSecond = SDL_AUDIO_BITSIZE(format.format) / 8.0 * format.channels * format.freq;
    return static_cast<float>(size / bytesPerSecond);
}

const RegisteredType<AudioClip> kAudioClipType;
const AssetFormat kWav(".wav",
                       [](std::string bytes) -> AssetRef<Asset> { return MakeAsset<AudioClip>(std::move(bytes)); });

}  // namespace

void AudioClip::Describe(Type<AudioClip>& type) { type.Base<Asset>().Engine(); }

// LengthOf must read the member, as the parameter has been moved from; this relies on mWavBytes
// being declared before mLength.
AudioClip::AudioClip(std::string wavBytes) : mWavBytes(std::move(wavBytes)), mLength(LengthOf(mWavBytes)) {}

AudioClip::~AudioClip() {
    if (mChunk) Mix_FreeChunk(mChunk);
}

}  // namespace veldrane
