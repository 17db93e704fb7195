// A sound as an asset, made of the bytes of a WAV file.
#pragma once

#include "platform/scene/Asset.h"

struct Mix_Chunk;

namespace veldrane {

class AudioClip final : public Asset {
public:
    static void Describe(Type<AudioClip>& type);

    // Throws when the file is damaged.
    explicit AudioClip(std::string wavBytes);
    ~AudioClip() override;

    // In seconds.
    float Length() const { return mLength; }

private:
    friend class AudioDevice;

    std::string mWavBytes;
    float mLength = 0;
    // The samples in the device's format, made when it first sounds.
    Mix_Chunk* mChunk = nullptr;
};

}  // namespace veldrane
