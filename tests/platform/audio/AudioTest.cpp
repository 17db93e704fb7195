/*
 * Plays a generated wave of constant level and checks sources in two ways: by the state they
 * report as frames pass, and by the samples that leave the mixer. A constant level makes the mix
 * easy to predict, as the sum of each source's level times its volume. The last test feeds the
 * decoder incomplete sounds.
 */
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "support/Engine.h"

#include <SDL_mixer.h>

#include <thread>

namespace veldrane::test {
namespace {

// Half a second of one level, 10,000, in 16-bit mono at 44,100 samples a second.
std::string SteadyWav() {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, at which a plain literal would end. The sizes in this
    // header fit 22,050 samples of two bytes, so they must change along with the loop below.
    std::string wav = "RIFF\x68\xac\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x44\xac\0\0\x88\x58\1\0\2\0\x10\0data\x44\xac\0\0"s;
    for (int i = 0; i < 22'050; ++i) wav += "\x10\x27";
    return wav;
}

AudioSource& SourceOfWav() {
    AudioSource& source = GameObject::Create("Sound").AddComponent<AudioSource>();
    source.SetClip(Assets::Decode("tone.wav", SteadyWav(), {}).As<AudioClip>());
    return source;
}

TEST(Audio, PlayStateFollowsTheUnscaledFrameClock) {
    // Game time stands still for the whole test, yet playing must go on. The source is muted too,
    // which must not affect its state.
    Time::SetScale(0);
    AudioSource& source = SourceOfWav();
    EXPECT_FLOAT_EQ(source.Clip()->Length(), 0.5f);
    EXPECT_FALSE(source.IsPlaying());
    source.mute = true;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    RunSeconds(0.3f);
    source.Pause();
    RunSeconds(1);
    source.Play();
    // Time spent paused does not count: 0.3 and 0.15 leave the clip of 0.5 seconds running, and
    // another 0.1 ends it.
    RunSeconds(0.15f);
    EXPECT_TRUE(source.IsPlaying());
    RunSeconds(0.1f);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    RunSeconds(2.2f);
    EXPECT_TRUE(source.IsPlaying());
    source.Pause();
    // Setting a clip rewinds, even when it is the same one.
    source.SetClip(source.Clip());
    source.Play();
    EXPECT_EQ(source.PlayTime(), 0);
    source.GetGameObject().SetActive(false);
    // Switching the object off ends the sound, and switching it on again does not resume it.
    source.GetGameObject().SetActive(true);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(Audio, TheMixerSoundsWhatTheSourcesSay) {
    // Static, because a callback passed as a plain function pointer cannot capture; atomic,
    // because the mixer may call it from its own thread.
    static std::atomic<int> level = -1;
    ASSERT_TRUE(AudioDevice::Open());
    Mix_SetPostMix([](void*, Uint8* samples, int) { level = *reinterpret_cast<int16_t*>(samples); }, nullptr);
    // Waits up to five seconds, since the mixer follows the frames with a delay, and allows 50
    // either way for rounding.
    const auto becomes = [](int expected) {
        RunFrames();
        for (int i = 0; i < 1000 && std::abs(level - expected) > 50; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::abs(level - expected) <= 50;
    };

    AudioSource& first = SourceOfWav();
    AudioSource& second = SourceOfWav();
    second.SetClip(first.Clip());
    first.loop = second.loop = true;
    // A volume above 1 counts as 1, so the mix is 10,000 + 5,000.
    first.volume = 7;
    second.volume = 0.5f;
    first.Play();
    second.Play();
    EXPECT_TRUE(becomes(15'000));
    first.mute = true;
    EXPECT_TRUE(becomes(5'000));
    second.Pause();
    EXPECT_TRUE(becomes(0));
    second.Play();
    EXPECT_TRUE(becomes(5'000));
    DestroyNow(&second);
    EXPECT_TRUE(becomes(0));
    AudioDevice::Close();
}

TEST(Audio, DamagedSoundsAreRefusedByName) {
    // Nothing at all, a bare tag, and a full header whose samples break off early.
    for (const std::string& bytes : {std::string(), std::string("RIFF"), SteadyWav().substr(0, 1000)}) {
        EXPECT_THAT([&] { Assets::Decode("hurt.wav", bytes, {}); },
                    testing::ThrowsMessage<ClientException>(testing::HasSubstr("hurt")));
    }
}

}  // namespace
}  // namespace veldrane::test
