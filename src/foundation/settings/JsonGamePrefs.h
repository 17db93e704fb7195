// The player's sound preferences. The game reaches them through GameGlobal.
#pragma once

#include "foundation/settings/UJsonBase.h"

namespace veldrane {

class JsonGamePrefs final : public UJsonBase<JsonGamePrefs> {
public:
    // Its file, "cfg/JsonGamePrefs.db", is on players' devices: the name must not follow a renamed class.
    JsonGamePrefs() : UJsonBase("JsonGamePrefs") {}

    static void Describe(Type<JsonGamePrefs>& type) {
        type.Field("mEnableMusic", &JsonGamePrefs::mEnableMusic)
            .Field("mEnableSound", &JsonGamePrefs::mEnableSound)
            .Field("mEnableVoice", &JsonGamePrefs::mEnableVoice)
            .Field("mMusicVolume", &JsonGamePrefs::mMusicVolume)
            .Field("mSoundVolume", &JsonGamePrefs::mSoundVolume)
            .Field("mVoiceVolume", &JsonGamePrefs::mVoiceVolume);
    }

    bool mEnableMusic = true;
    bool mEnableSound = true;
    bool mEnableVoice = true;
    // In percent.
    int mMusicVolume = 100;
    int mSoundVolume = 100;
    int mVoiceVolume = 100;
};

}  // namespace veldrane
