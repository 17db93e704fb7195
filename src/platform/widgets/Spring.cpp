/*
 * Moves values towards a target, or lets a velocity die away, in steps of one millisecond.
 */
#include "platform/widgets/Spring.h"

namespace veldrane {
namespace {

constexpr float kSecondsPerMillisecond = 0.001f;
constexpr float kSixtiethsPerMillisecond = 0.06f;

int WholeMilliseconds(float seconds) { return RoundToInt(Clamp01(seconds) * 1000); }

}  // namespace

float SpringApproach(float from, float to, float strength, float seconds) {
    for (int left = WholeMilliseconds(seconds); left > 0; --left) {
        // At strength 10 each step covers a hundredth of the rest: from 0 to 1, two milliseconds
        // give 0.01 and then 0.0199.
        from = Lerp(from, to, strength * kSecondsPerMillisecond);
    }
    return from;
}

Vec3 SpringApproach(const Vec3& from, const Vec3& to, float strength, float seconds) {
    return Lerp(from, to, SpringApproach(0.0f, 1.0f, strength, seconds));
}

Vec3 SpringDampen(Vec3& velocity, float strength, float seconds) {
    const auto milliseconds = static_cast<float>(WholeMilliseconds(seconds));
    const float keptEach = Clamp01(1 - strength * kSecondsPerMillisecond);
    const float kept = std::pow(keptEach, milliseconds);
    // Sums the decaying velocity over the time in closed form. Without decay the logarithm would
    // be zero, and the plain time serves instead.
    const float span = keptEach < 1 ? (kept - 1) / std::log(keptEach) : milliseconds;
    const Vec3 distance = velocity * span * kSixtiethsPerMillisecond;
    velocity *= kept;
    return distance;
}

}  // namespace veldrane
