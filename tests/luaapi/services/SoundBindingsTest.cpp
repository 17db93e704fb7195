/*
 * Plays a short silent sound through the Lua functions of Varnok and checks handles, muting and
 * settings. The fixture supplies the sound content and a record that ties id 601 to the name
 * "pop", then starts the scene and the audio manager. Playing returns a handle, with 0 for nothing
 * played, and the other calls take that handle. Loading has to finish before a test asks about a
 * playing sound.
 */
#include "config/records/MBRecords.h"
#include "foundation/GameGlobal.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "platform/audio/AudioSource.h"
#include "services/AudioSourceMgr.h"
#include "support/Engine.h"
#include "support/Hex.h"
#include "support/LuaHost.h"
#include "support/TestContent.h"

namespace veldrane::test {
namespace {

// Half a second of 8-bit mono silence at 8000 Hz.
std::string HalfSecondWav() {
    const std::string header =
        FromHex("52494646c40f000057415645666d74201000000001000100401f0000401f00000100080064617461a00f0000");
    // Half a second at 8000 one-byte samples per second is 4000 bytes, and 0x80 is the middle of
    // unsigned 8-bit sound. A WAV header holds the size of its data, so another length needs
    // another header.
    return header + std::string(4000, '\x80');
}

class SoundBindings : public testing::Test {
protected:
    SoundBindings() {
        TestContent().Embedded("Sounds/pop", ".wav", HalfSecondWav()).StartWithPools();
        mb_data_sound_list::GetView().Add({{{601}}, "pop"});
        GameGlobal::OnBeginScene();
        AudioSourceMgr::Init();
    }

    LuaHost lua{{GameMod::LuaToGameFunc::Register}};
};

TEST_F(SoundBindings, PlayByIdOrNameAndNothingForOtherValues) {
    // Id 600 has no record. The last case shows "nil" because the first of its two calls returns
    // nothing and is filled up, while the second adds no value.
    const struct {
        const char* expression;
        const char* result;
    } cases[] = {
        {"Varnok.Game_PlaySound({})", "0"},
        {"Varnok.Game_PlaySound(nil)", "0"},
        {"Varnok.Game_PlaySound(600)", "0"},
        {"Varnok.Game_PlayMusic(600, true)", "0"},
        {"Varnok.Game_PlayMusic({}, true)", "0"},
        {"Varnok.Game_IsSoundPlaying(12345)", "false"},
        {"Varnok.Game_IsSoundPlaying(nil)", "false"},
        {"Varnok.Game_StopSound(0 / 0), Varnok.Game_SetMuteMusic(1e300)", "nil"},
    };
    for (const auto& [expression, result] : cases) EXPECT_EQ(lua.Eval(expression), result) << expression;

    // The fraction of an id is dropped, so 601.9 finds record 601.
    lua.Run("effect = Varnok.Game_PlaySound(601.9) byName = Varnok.Game_PlaySound('pop')");
    FinishLoading();
    EXPECT_EQ(lua.Eval("effect > 0, Varnok.Game_IsSoundPlaying(effect), Varnok.Game_IsSoundPlaying(byName)"),
              "true, true, true");
    lua.Run("Varnok.Game_StopSound(effect)");
    // The stop is checked after a frame has run.
    RunFrames();
    EXPECT_EQ(lua.Eval("Varnok.Game_IsSoundPlaying(effect)"), "false");
}

TEST_F(SoundBindings, MusicFollowsItsSwitchAndMuting) {
    // The switch is a static of GameGlobal, so it has to be turned on again before the music below
    // can start.
    GameGlobal::SwitchMusic = 0;
    EXPECT_EQ(lua.Eval("Varnok.Game_PlayMusic(601, true), Varnok.Game_PlayMusic('pop', true)"), "0, 0");
    GameGlobal::SwitchMusic = 1;
    lua.Run("music = Varnok.Game_PlayMusic(601, true)");
    FinishLoading();
    const AudioSource* music = AudioSourceMgr::GetMusic(std::stoul(lua.Eval("music")));
    ASSERT_TRUE(music);

    // A missing second argument mutes, but an explicit nil counts as false and unmutes. The
    // expected state flips from case to case, so a call that did nothing would be noticed.
    const struct {
        const char* call;
        bool muted;
    } cases[] = {
        {"Varnok.Game_SetMuteMusic(music)", true},
        {"Varnok.Game_SetMuteMusic(music, false)", false},
        {"Varnok.Game_SetMuteMusic(music, true)", true},
        {"Varnok.Game_SetMuteMusic(music, nil)", false},
    };
    for (const auto& [call, muted] : cases) {
        lua.Run(call);
        EXPECT_EQ(music->mute, muted) << call;
    }
}

TEST_F(SoundBindings, SettingsPassThrough) {
    // The two volumes differ, so mixing them up would show, and both are exact in binary, so they
    // print unchanged. Only the sound switch is turned off; music stays enabled.
    lua.Run("Varnok.Game_SetSoundEnable(false) Varnok.Game_SetMusicVolume(0.25) Varnok.Game_SetSoundVolume(0.5)");
    EXPECT_EQ(lua.Eval("Varnok.Game_GetSoundEnable(), Varnok.Game_GetMusicEnable()"), "false, true");
    EXPECT_EQ(lua.Eval("Varnok.Game_GetMusicVolume(), Varnok.Game_GetSoundVolume()"), "0.25, 0.5");
    EXPECT_FALSE(GameGlobal::GetSoundEnable());
}

}  // namespace
}  // namespace veldrane::test
