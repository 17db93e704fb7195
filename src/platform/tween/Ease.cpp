#include "platform/tween/Ease.h"

#include "platform/core/FieldCodecs.h"
#include "platform/core/Maths.h"
#include "platform/core/Text.h"

#include <algorithm>

namespace veldrane {
namespace {

// Each family is given by its "in" form; the other two are mirror images of it.
using Curve = float (*)(float t, float overshoot);

float Straight(float t, float) { return t; }
float Sine(float t, float) { return 1 - std::cos(t * kPi / 2); }
float Quad(float t, float) { return t * t; }
float Cubic(float t, float) { return t * t * t; }
float Quart(float t, float) { return t * t * t * t; }
float Quint(float t, float) { return t * t * t * t * t; }
float Expo(float t, float) { return std::exp2(10 * (t - 1)); }
float Circ(float t, float) { return 1 - std::sqrt(1 - t * t); }
float Back(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }

float Elastic(float t, float overshoot) {
    constexpr float kPeriod = 0.3f;
    const float amplitude = std::max(1.0f, overshoot);
    return -amplitude * Expo(t, 0) * std::sin((t - 1) * 2 * kPi / kPeriod - std::asin(1 / amplitude));
}

// A ball dropped at time 0, in steps of 1/11: it lands at 4, 8, 10 and 11, and each hop is a quarter as high as the
// last.
float Bounce(float t, float) {
    struct Hop {
        float peak, halfWidth;
    };
    constexpr Hop kHops[] = {{0, 4}, {6, 2}, {9, 1}, {10.5f, 0.5f}};
    const float time = (1 - t) * 11;
    for (const Hop& hop : kHops) {
        const float fromPeak = time - hop.peak;
        if (fromPeak <= hop.halfWidth) return (hop.halfWidth * hop.halfWidth - fromPeak * fromPeak) / 16;
    }
    return 0;
}

// Swings between the two ends an odd number of times, so that it stops at the far one.
float FlashProgress(float t, float overshoot) {
    const int swings = std::max(1, RoundToInt(overshoot)) | 1;
    return 1 - std::abs(std::fmod(t * static_cast<float>(swings), 2.0f) - 1);
}

enum class Form { In, Out, InOut };

struct EaseRow {
    std::string_view name;
    Curve curve;
    Form form;
};

using enum Form;

// In the order of the enumeration.
// clang-format off
constexpr EaseRow kEases[] = {
    {"Unset", Quad, Out},       {"Linear", Straight, In},
    {"InSine", Sine, In},       {"OutSine", Sine, Out},       {"InOutSine", Sine, InOut},
    {"InQuad", Quad, In},       {"OutQuad", Quad, Out},       {"InOutQuad", Quad, InOut},
    {"InCubic", Cubic, In},     {"OutCubic", Cubic, Out},     {"InOutCubic", Cubic, InOut},
    {"InQuart", Quart, In},     {"OutQuart", Quart, Out},     {"InOutQuart", Quart, InOut},
    {"InQuint", Quint, In},     {"OutQuint", Quint, Out},     {"InOutQuint", Quint, InOut},
    {"InExpo", Expo, In},       {"OutExpo", Expo, Out},       {"InOutExpo", Expo, InOut},
    {"InCirc", Circ, In},       {"OutCirc", Circ, Out},       {"InOutCirc", Circ, InOut},
    {"InElastic", Elastic, In}, {"OutElastic", Elastic, Out}, {"InOutElastic", Elastic, InOut},
    {"InBack", Back, In},       {"OutBack", Back, Out},       {"InOutBack", Back, InOut},
    {"InBounce", Bounce, In},   {"OutBounce", Bounce, Out},   {"InOutBounce", Bounce, InOut},
    {"Flash", Straight, In},
    {"InFlash", Quad, In},      {"OutFlash", Quad, Out},      {"InOutFlash", Quad, InOut},
};
// clang-format on
static_assert(std::size(kEases) == static_cast<size_t>(Ease::InOutFlash) + 1);

// Each half of InOutBack covers half the way, so it needs more pull to overshoot as far as the other two.
constexpr float kInOutBackPull = 1.525f;

}  // namespace

void Describe(EnumType<Ease>& type) {
    for (size_t i = 0; i < std::size(kEases); ++i) type.Value(kEases[i].name, static_cast<Ease>(i));
}

std::optional<Ease> EaseByName(std::string_view name) {
    for (size_t i = 0; i < std::size(kEases); ++i) {
        if (EqualsIgnoreCase(kEases[i].name, name)) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

float Eased(Ease ease, float progress, float overshoot) {
    float t = Clamp01(progress);
    if (t == 0 || t == 1) return t;
    if (static_cast<size_t>(ease) >= std::size(kEases)) ease = Ease::Unset;
    if (ease >= Ease::Flash) t = FlashProgress(t, overshoot);
    if (ease == Ease::InOutBack) overshoot *= kInOutBackPull;

    const EaseRow& row = kEases[static_cast<size_t>(ease)];
    if (row.form == In) return row.curve(t, overshoot);
    if (row.form == Out) return 1 - row.curve(1 - t, overshoot);
    return t < 0.5f ? row.curve(2 * t, overshoot) / 2 : 1 - row.curve(2 - 2 * t, overshoot) / 2;
}

}  // namespace veldrane
