/*
 * Draws repeatable numbers by advancing one shared state with either of two formulas. Since both
 * read and replace that state, two sides stay in step only if they make the same draws in the same
 * order from the same seed.
 */
#include "foundation/codes/FixedRandom.h"

#include "platform/core/Error.h"
#include "platform/core/Maths.h"

namespace veldrane {
namespace {

// How many different numbers one draw of each generator has.
constexpr int kSteps = 32768;
constexpr uint32_t kSecondSteps = 233280;
constexpr int kTenThousand = 10000;

}  // namespace

int qv_rand::g_rand(int min, int n) {
    if (n <= 0) Fail("cannot draw one of {} numbers", n);
    // Unsigned arithmetic wraps at 2^32, which is part of the sequence. From state 1 the draw is
    // 16838, so g_rand(1, 10000) gives 1 + 6838 = 6839.
    g_next = g_next * 1103515245 + 12345;
    const uint32_t drawn = (g_next >> 16) % kSteps;
    return static_cast<int>(static_cast<uint32_t>(min) + drawn % static_cast<uint32_t>(n));
}

float qv_rand::g_rand(float min, float span) {
    if (span == 0) Fail("cannot draw from a span of 0");
    // Draws a whole number of steps of span / 32768. For min 1 and span 2 the steps run from 16384
    // to 49151, so the result runs from 1 to just under 3.
    return static_cast<float>(g_rand(CeilToInt(min * kSteps / span), kSteps)) * span / kSteps;
}

int qv_rand::g_rand2(int min, int max) {
    g_next = (g_next * 9301 + 49297) % kSecondSteps;
    const auto span = static_cast<float>(int64_t{max} - min);
    return TruncateTo(static_cast<float>(min) + span * static_cast<float>(g_next) / kSecondSteps);
}

float qv_rand::g_rand_10kf(int& r) {
    r = g_rand(1, kTenThousand);
    return static_cast<float>(r) / kTenThousand;
}

float qv_rand::g_float_range(float range) {
    constexpr int kHalf = kSteps / 2;
    return static_cast<float>(g_rand(0, kSteps) - kHalf) * range / kHalf;
}

float qv_rand::g_float0(float range) { return static_cast<float>(g_rand(0, kSteps)) * range / kSteps; }

}  // namespace veldrane
