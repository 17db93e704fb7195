/*
 * Checks how AudioSourceMgr hands out handles, loads, fades, mutes and reuses its sources, and how
 * MutexSound limits repeated sounds. Each manager test starts with one sound that has a clip and
 * one that has none. Requests return a handle at once, while the clip arrives later, so the tests
 * finish the loading and run frames before they look at a source. The settings in GameGlobal reach
 * the manager only through the callbacks that SetUp installs.
 */
#include "config/records/MBRecords.h"
#include "foundation/GameGlobal.h"
#include "platform/audio/AudioSource.h"
#include "services/AudioSourceMgr.h"
#include "services/MutexSound.h"
#include "support/Engine.h"
#include "support/Hex.h"
#include "support/LogCapture.h"
#include "support/TestContent.h"

namespace veldrane {
namespace {

using namespace testing;
using Audio = AudioSourceMgr;

// Half a second of 8-bit mono silence at 8000 Hz.
std::string HalfSecondWav() {
    // A WAV header states the length of its data, so the 4000 bytes added below and this header
    // have to change together. At one byte per sample, 4000 samples last 0.5 s; 0x80 is the
    // midpoint of unsigned 8-bit sound and thus silence.
    const std::string header =
        test::FromHex("52494646c40f000057415645666d74201000000001000100401f0000401f00000100080064617461a00f0000");
    return header + std::string(4000, '\x80');
}

class AudioSourceMgrTest : public Test {
protected:
    void SetUp() override {
        test::TestContent().Embedded("Sounds/pop", ".wav", HalfSecondWav()).StartWithPools();
        mb_data_sound_list::GetView().Add({{{601}}, "pop"});
        // Has a record but no clip in the content, unlike id 600, which has no record at all.
        mb_data_sound_list::GetView().Add({{{602}}, "missing"});
        GameGlobal::OnBeginScene();
        Audio::Init();
        // As the program sets them.
        GameGlobal::onMusicSettingChanged = &Audio::UpdateMusicVolume;
        GameGlobal::onSoundSettingChanged = &Audio::UpdateSoundVolume;
    }

    test::LogCapture log;
};

TEST_F(AudioSourceMgrTest, RequestsShareAPlayUntilItStartsAndSourcesAreReused) {
    const uint32_t first = Audio::PlaySound(601);
    // The clip is still loading, so the second request joins the first and uses up no handle: the
    // next play gets first + 1. Its flag is not taken over either, as the sound still ends after
    // its half second.
    EXPECT_EQ(Audio::PlaySound(601, true), first);
    test::FinishLoading();
    EXPECT_TRUE(Audio::GetSound(first)->IsPlaying());
    EXPECT_EQ(Audio::PlaySound(601), first + 1);

    test::RunSeconds(0.6f);
    EXPECT_EQ(Audio::GetSound(first), nullptr);
    const uint32_t third = Audio::PlaySound("pop");
    test::RunFrames();
    EXPECT_TRUE(Audio::GetSound(third)->IsPlaying());
    // Three plays but two sources: the first two overlapped, and the third took over a source that
    // had finished.
    EXPECT_EQ(Audio::mInstance->GetTransform().ChildCount(), 2);
}

TEST_F(AudioSourceMgrTest, MissingSoundsAreSilent) {
    EXPECT_EQ(Audio::PlaySound(600), 0u);
    // The record exists, so this request is accepted and the failure shows only once loading ends.
    // The manager remembers it and turns down the next request with 0.
    const uint32_t handle = Audio::PlaySound(602);
    test::FinishLoading();
    EXPECT_EQ(Audio::GetSound(handle), nullptr);
    EXPECT_EQ(Audio::PlaySound(602), 0u);
}

TEST_F(AudioSourceMgrTest, FadesLastAtMostTheClipAndNeverOvershoot) {
    GameGlobal::SetSoundVolume(0.5f);
    const uint32_t faded = Audio::PlaySound(601, true, 2);
    test::FinishLoading();
    test::RunSeconds(0.25f);
    // The requested 2 s are cut to the clip's 0.5 s, so 0.25 s is half the fade and gives half of
    // 0.5. An uncut fade would stand near 0.06. The tolerance covers about two frames.
    EXPECT_NEAR(Audio::GetSound(faded)->volume, 0.25f, 0.04f);
    // A single long frame carries the fade past its end, and the volume must stop at exactly 0.5.
    FrameLoop::Step(0.3f);
    EXPECT_EQ(Audio::GetSound(faded)->volume, 0.5f);

    const uint32_t plain = Audio::PlaySound(601, true);
    // Stopped before a frame has run, so it is gone at once in spite of the fade asked for.
    Audio::StopSound(plain, 1);
    EXPECT_EQ(Audio::GetSound(plain), nullptr);

    Audio::StopSound(faded, 1);
    // Fading out takes the full second, longer than the clip: after 0.75 s a quarter of 0.5 is
    // left.
    test::RunSeconds(0.75f);
    EXPECT_NEAR(Audio::GetSound(faded)->volume, 0.125f, 0.001f);
    test::RunSeconds(0.3f);
    EXPECT_EQ(Audio::GetSound(faded), nullptr);
}

TEST_F(AudioSourceMgrTest, SwitchingEffectsOffMutesThem) {
    const uint32_t handle = Audio::PlaySound(601, true);
    test::FinishLoading();
    GameGlobal::SetSoundEnable(false);
    // A sound under way is muted, not stopped, while new requests are refused.
    EXPECT_TRUE(Audio::GetSound(handle)->mute && Audio::GetSound(handle)->IsPlaying());
    EXPECT_EQ(Audio::PlaySound(601), 0u);
}

TEST_F(AudioSourceMgrTest, MusicWaitsForItsSwitchAcrossScenes) {
    GameGlobal::SetMusicEnable(false);
    // A request made while music is off can be withdrawn by its handle. The second one is left
    // waiting and outlives Clear.
    Audio::StopMusic(Audio::PlayMusic("pop", true));
    const uint32_t deferred = Audio::PlayMusic("pop", true);
    Audio::Clear();
    EXPECT_EQ(GameGlobal::BGMHandle, 0u);

    GameGlobal::SetMusicEnable(true);
    // The waiting request starts under a new handle, the next in line, and not under the one it
    // was given.
    EXPECT_EQ(GameGlobal::BGMHandle, deferred + 1);
    test::FinishLoading();
    // Twice the clip's length, so the music must be repeating to be still playing.
    test::RunSeconds(1);
    EXPECT_TRUE(Audio::GetMusic(deferred + 1)->IsPlaying());
    Audio::Clear();
    EXPECT_EQ(Audio::GetMusic(deferred + 1), nullptr);
}

TEST_F(AudioSourceMgrTest, RandomSoundsFollowTheirWeights) {
    static constexpr int kPairs[] = {30, 601, 70, 602};
    mb_data_sound_random::GetView().Add({{{1}}, kPairs});
    mb_data_sound_random::GetView().Add({{{2}}, std::span(kPairs).first(3)});
    std::map<int, int> draws;
    for (int i = 0; i < 2000; ++i) ++draws[Audio::RandomSound(1)];
    // The pairs are weight, then id. A weight of 30 out of 100 gives about 600 of 2000 draws, and
    // the wide bounds leave room for chance.
    EXPECT_THAT(draws, ElementsAre(Pair(601, AllOf(Gt(540), Lt(700))), Key(602)));

    // Three numbers leave a weight without its id: the draw gives 0 and logs the record's id.
    EXPECT_EQ(Audio::RandomSound(2), 0);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("随机声音表的数据数量为奇数，ID：2"));
}

TEST(MutexSound, KeepsSlotsForOwnSounds) {
    MutexSound limiter(1000, 100, 1, 1);
    // Check only asks; ResetCache is what occupies a slot. With slot 1 taken at time 0, the same
    // sound is refused at 50 and let in at 150, past the limit of 100. Another sound has to wait
    // until 1000 has passed, unless the flag is set, which opens slot 0 to it.
    ASSERT_EQ(limiter.Check(1, 0, false), 1);
    limiter.ResetCache(1, 1, 77, 0, false);
    EXPECT_EQ(limiter.Check(1, 50, false), MutexSound::kNoSlot);
    EXPECT_EQ(limiter.Check(1, 50, true), 1);
    EXPECT_EQ(limiter.Check(1, 150, false), 1);
    EXPECT_EQ(limiter.Check(2, 150, false), MutexSound::kNoSlot);
    EXPECT_EQ(limiter.Check(2, 150, true), 0);
    EXPECT_EQ(limiter.Check(2, 1001, false), 1);
}

}  // namespace
}  // namespace veldrane
