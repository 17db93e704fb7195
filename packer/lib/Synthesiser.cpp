/*
 * Renders a sound recipe in one pass from JSON to WAV bytes. Each voice is unfolded into notes
 * with a start, a length and two frequencies, and Mix adds every note onto one shared buffer of
 * samples that grows as needed. Echo, loop and loudness are then applied to the whole mix, in that
 * order. Noise is seeded from a note's position, so a recipe gives the same samples each time.
 */
#include "Synthesiser.h"

#include "platform/core/Random.h"
#include "platform/core/Text.h"
#include "platform/scene/AssetFields.h"

namespace veldrane::packer {
namespace {

constexpr int kSampleRate = 44100;
constexpr float kTurn = 2 * kPi;
// This bounds a note's start and its length separately, and the length of a loop.
constexpr float kMaxSeconds = 120;
// Every note fades out over this long, since one that is cut off clicks.
constexpr float kReleaseSeconds = 0.012f;
constexpr float kVibratoHertz = 6;
constexpr float kEchoSeconds = 0.13f;
constexpr int kEchoRepeats = 4;
// The loudest sample may reach 95% of full scale.
constexpr float kHeadroom = 0.95f;

enum class Wave { Sine, Triangle, Square, Saw, Bell, Pluck, Noise };

void Describe(EnumType<Wave>& type) {
    type.Value("sine", Wave::Sine)
        .Value("triangle", Wave::Triangle)
        .Value("square", Wave::Square)
        .Value("saw", Wave::Saw)
        .Value("bell", Wave::Bell)
        .Value("pluck", Wave::Pluck)
        .Value("noise", Wave::Noise);
}

struct Voice {
    static void Describe(Type<Voice>& type) {
        type.Field("wave", &Voice::wave)
            .Field("from", &Voice::from)
            .Field("to", &Voice::to)
            .Field("start", &Voice::start)
            .Field("length", &Voice::length)
            .Field("notes", &Voice::notes)
            .Field("step", &Voice::step)
            .Field("repeat", &Voice::repeat)
            .Field("attack", &Voice::attack)
            .Field("decay", &Voice::decay)
            .Field("gain", &Voice::gain)
            .Field("lowpass", &Voice::lowpass)
            .Field("vibrato", &Voice::vibrato);
    }

    Wave wave = Wave::Sine;
    // In hertz. A voice without notes glides from here to `to`, or holds this pitch if that is not
    // set; a voice with notes ignores both.
    float from = 440;
    std::optional<float> to;
    float start = 0;
    // For notes it defaults to their steps.
    std::optional<float> length;
    // Words parted by spaces, each a chord with an optional number of steps: "C4+E4:2" sounds two
    // notes for two steps, "-" is a rest, and "|" is skipped, so it can mark bars.
    std::string notes;
    // The seconds that one step takes.
    float step = 0.2f;
    int repeat = 1;
    float attack = 0.004f;
    // Measured over the whole note and not in seconds: with 4, a note of any length has sunk to
    // e^-4, about 2%, at its end.
    float decay = 4;
    float gain = 1;
    // The cutoff in hertz. It moves with the recipe's pitch, so a transposed sound keeps its
    // character.
    std::optional<float> lowpass;
    // In semitones to either side.
    float vibrato = 0;
};

struct Recipe {
    static void Describe(Type<Recipe>& type) {
        type.Field("voices", &Recipe::voices)
            .Field("gain", &Recipe::gain)
            .Field("pitch", &Recipe::pitch)
            .Field("echo", &Recipe::echo)
            .Field("loop", &Recipe::loop);
    }

    std::vector<Voice> voices;
    // An upper limit: Synthesise lowers it for a mix that is too loud, but does not raise it for a
    // quiet one.
    float gain = 0.8f;
    // Multiplies the frequencies and leaves the timing alone.
    float pitch = 1;
    float echo = 0;
    std::optional<float> loop;
};

struct Note {
    float start, length, fromHertz, toHertz;
};

size_t SampleCount(float seconds) {
    // So written that a length that is not a number fails too.
    const bool inRange = seconds >= 0 && seconds <= kMaxSeconds;
    if (!inRange) Fail("{} s is not a length that a sound can have", seconds);
    return static_cast<size_t>(RoundToInt(seconds * kSampleRate));
}

// "A4" is 440 Hz; "C#5" and "Eb3" are sharp and flat.
float HertzOf(std::string_view name) {
    // A letter's place in this text is its distance from C in semitones: C is 0, E is 4, F is 5
    // and A is 9.
    constexpr std::string_view kOctave = "C D EF G A B";
    constexpr int kSemitoneOfA4 = 4 * 12 + 9;
    const size_t letter = name.size() < 2 ? std::string_view::npos : kOctave.find(name[0]);
    const int accidental = name.size() < 2 ? 0 : (name[1] == '#') - (name[1] == 'b');
    const auto octave =
        letter == std::string_view::npos ? std::nullopt : ParseNumber<int>(name.substr(accidental ? 2 : 1));
    // Names of one character, unknown letters and octaves that are no number all end here.
    if (!octave) Fail("\"{}\" is not a note", name);
    // "C#5" is 5 * 12 + 0 + 1 - 57 = 4 semitones above A4, so 440 * 2^(4/12), about 554 Hz.
    return 440 *
           std::exp2(static_cast<float>(*octave * 12 + static_cast<int>(letter) + accidental - kSemitoneOfA4) / 12);
}

std::vector<Note> NotesOf(const Voice& voice) {
    if (voice.notes.empty())
        return {{voice.start, voice.length.value_or(voice.step), voice.from, voice.to.value_or(voice.from)}};

    std::vector<Note> notes;
    float time = voice.start;
    // The time runs on from round to round, so a repeat starts where the last one ended.
    for (int round = 0; round < voice.repeat; ++round) {
        for (const std::string_view word : Split(voice.notes, ' ')) {
            if (word.empty() || word == "|") continue;
            const auto chordAndSteps = Split(word, ':');
            const auto steps = chordAndSteps.size() > 1 ? ParseNumber<float>(chordAndSteps[1]) : 1.0f;
            if (!steps) Fail("\"{}\" has no number of steps", word);
            // The notes of a chord share one start. A length set on the voice changes how long
            // they sound but not when the next word begins, so notes may overlap.
            for (const std::string_view name : Split(chordAndSteps[0], '+')) {
                if (name != "-")
                    notes.push_back({time, voice.length.value_or(*steps * voice.step), HertzOf(name), HertzOf(name)});
            }
            // Rests move the time on too: with a step of 0.2, "C4 E4:2 - G4" starts its notes at
            // 0, 0.2 and 0.8 s.
            time += *steps * voice.step;
        }
    }
    return notes;
}

// `phase` counts turns since the note began; `progress` runs from 0 to 1 over it.
float Oscillate(Wave wave, double phase, float progress, RandomStream& noise) {
    // Whole turns are dropped while the phase is still a double, since a float would lose
    // precision as the turns add up.
    const auto partial = [phase](double ratio) {
        return std::sin(kTurn * static_cast<float>(std::fmod(phase * ratio, 1)));
    };
    const auto within = static_cast<float>(std::fmod(phase, 1));
    switch (wave) {
        case Wave::Sine: return partial(1);
        case Wave::Triangle: return 4 * std::abs(within - 0.5f) - 1;
        case Wave::Square: return within < 0.5f ? 0.5f : -0.5f;
        case Wave::Saw: return within - 0.5f;
        case Wave::Bell:
            // The overtones fade faster than the ground tone, and their uneven ratios give the
            // metallic sound; the pluck uses whole ratios instead.
            return 0.7f * partial(1) + std::exp(-4 * progress) * (0.3f * partial(2.76) + 0.12f * partial(5.4));
        case Wave::Pluck: return 0.7f * partial(1) + std::exp(-6 * progress) * (0.35f * partial(2) + 0.2f * partial(4));
        case Wave::Noise: return noise.Range(-1.0f, 1.0f);
    }
    return 0;
}

void Mix(const Voice& voice, const Note& note, float pitch, std::vector<float>& samples) {
    const size_t first = SampleCount(note.start);
    const size_t count = SampleCount(note.length);
    // The buffer grows but never shrinks, since earlier notes may reach further than this one.
    samples.resize(std::max(samples.size(), first + count));

    // The share of the way that the filter moves towards the wave with each sample. A cutoff of
    // 1000 Hz gives about 0.13; 1 follows the wave exactly, which is no filter.
    const float smoothing = voice.lowpass ? 1 - std::exp(-kTurn * *voice.lowpass * pitch / kSampleRate) : 1;
    // From 440 to 880 Hz is 1 octave. A zero at either end gives no finite result and is refused.
    const float octaves = std::log2(note.toHertz / note.fromHertz);
    if (!std::isfinite(octaves)) Fail("a frequency must be above 0");
    RandomStream noise(first);
    double phase = 0;
    float filtered = 0;
    for (size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / kSampleRate;
        const float progress = time / note.length;
        const float wobble = voice.vibrato / 12 * std::sin(kTurn * kVibratoHertz * time);
        // The phase is summed up sample by sample because the frequency changes on the way;
        // frequency times time would make the wave jump. The glide is even in octaves: halfway
        // from 440 to 880 Hz it is at 622 Hz.
        phase += pitch * note.fromHertz * std::exp2(octaves * progress + wobble) / kSampleRate;
        filtered += smoothing * (Oscillate(voice.wave, phase, progress, noise) - filtered);

        // Three factors shape the note: a straight rise during the attack, the decay, and the
        // short fade at the end.
        const float level = Clamp01(time / voice.attack) * std::exp(-voice.decay * progress) *
                            Clamp01((note.length - time) / kReleaseSeconds);
        samples[first + i] += voice.gain * level * filtered;
    }
}

void AddEcho(float strength, std::vector<float>& samples) {
    const size_t delay = SampleCount(kEchoSeconds);
    samples.resize(samples.size() + delay * kEchoRepeats);
    // Going forwards, this reads samples that already hold an echo, so each repeat feeds the next.
    // At full strength they come at 0.5, 0.25, 0.125 and 0.0625, and the buffer was lengthened by
    // those four delays.
    for (size_t i = delay; i < samples.size(); ++i) samples[i] += 0.5f * Clamp01(strength) * samples[i - delay];
}

void FoldIntoLoop(size_t length, std::vector<float>& samples) {
    if (length == 0) Fail("a loop cannot be empty");
    // What rings on past the end is laid over the beginning, so the seam is not heard. With a
    // length of 4, samples 4 and 8 are added to 0, and 5 and 9 to 1. A mix shorter than the loop
    // is filled up with silence.
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

std::string EncodeWav(const std::vector<float>& samples, float gain) {
    std::string wav;
    const auto put = [&wav](size_t value, int bytes) {
        // The lowest byte goes first, as WAV wants it: 44100 is written as 44 AC 00 00 in
        // hexadecimal.
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>(value >> 8 * i);
    };
    const size_t dataSize = samples.size() * sizeof(int16_t);
    wav += "RIFF";
    // The size of what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // head of the data chunk, and the data.
    put(36 + dataSize, 4);
    wav += "WAVEfmt ";
    // The chunk's size; plain samples; one channel; the rates of samples and of bytes; a sample's bytes and bits.
    const std::pair<size_t, int> format[] = {{16, 4}, {1, 2}, {1, 2}, {kSampleRate, 4}, {kSampleRate * 2, 4},
                                             {2, 2},  {16, 2}};
    for (const auto& [value, bytes] : format) put(value, bytes);
    wav += "data";
    put(dataSize, 4);
    for (const float sample : samples) put(static_cast<size_t>(TruncateTo<int16_t>(sample * gain * INT16_MAX)), 2);
    return wav;
}

}  // namespace

std::string Synthesise(const Json& json) {
    Recipe recipe;
    const AssetResolver noAssets;
    AssetFields strict(noAssets);
    TypeOf<Recipe>().ReadFields(&recipe, json, strict);

    std::vector<float> samples;
    for (const Voice& voice : recipe.voices) {
        for (const Note& note : NotesOf(voice)) Mix(voice, note, recipe.pitch, samples);
    }
    if (samples.empty()) Fail("it makes no sound");
    // The echo comes before the loop, so that its tail is folded into the loop's beginning as
    // well.
    if (recipe.echo > 0) AddEcho(recipe.echo, samples);
    if (recipe.loop) FoldIntoLoop(SampleCount(*recipe.loop), samples);

    // A mix that would clip is turned down as a whole.
    const auto [lowest, highest] = std::ranges::minmax(samples);
    // With a peak of 2, the limit is 0.95 / 2 = 0.475, which replaces the default gain of 0.8.
    return EncodeWav(samples, std::min(recipe.gain, kHeadroom / std::max(-lowest, highest)));
}

}  // namespace veldrane::packer
