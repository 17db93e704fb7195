/*
 * Steps a 64-bit state by a fixed odd number and scrambles it into 32-bit draws, which the ranges
 * scale. Random forwards to one shared stream; once pinned, it changes seed only through another
 * Pin.
 */
#include "platform/core/Random.h"

#include <utility>

namespace veldrane {
namespace {

RandomStream gStream;
bool gPinned = false;

}  // namespace

RandomStream::RandomStream(uint64_t seed) : mState(seed) {}

// SplitMix64: every seed is a good one, neighbours included.
uint32_t RandomStream::Next() {
    uint64_t mixed = mState += 0x9E3779B97F4A7C15u;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9u;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBu;
    return static_cast<uint32_t>((mixed ^ (mixed >> 31)) >> 32);
}

int RandomStream::Range(int low, int high) {
    if (high <= low) return low;
    const auto span = static_cast<uint64_t>(int64_t{high} - low);
    // Takes the high half of draw times span: from 5 to 15, a draw of 0x80000000 gives 5 + 5 = 10.
    return static_cast<int>(low + static_cast<int64_t>((Next() * span) >> 32));
}

float RandomStream::Range(float low, float high) {
    constexpr uint32_t kSteps = (1u << 24) - 1;
    // A float holds 24-bit integers exactly, so t reaches both 0 and 1.
    const float t = static_cast<float>(Next() & kSteps) / kSteps;
    return low * (1 - t) + high * t;
}

void Random::Seed(uint64_t seed) {
    if (!gPinned) gStream = RandomStream(seed);
}

void Random::Pin(uint64_t seed) {
    gStream = RandomStream(seed);
    gPinned = true;
}

uint32_t Random::Next() { return gStream.Next(); }
int Random::Range(int low, int high) { return gStream.Range(low, high); }
float Random::Range(float low, float high) { return gStream.Range(low, high); }

}  // namespace veldrane
