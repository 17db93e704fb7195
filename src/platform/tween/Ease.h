// The curves that shape a tween's progress.
#pragma once

#include <optional>
#include <string_view>

namespace veldrane {

template <class E>
class EnumType;

// Templates may store these by number, so the order is fixed.
enum class Ease {
    // The default: OutQuad for a tween, Linear for a sequence.
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

void Describe(EnumType<Ease>& type);

// Makes the Back eases overshoot by a tenth.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Whatever the case.
std::optional<Ease> EaseByName(std::string_view name);

// Exactly 0 and 1 at the ends. `overshoot` is the strength of Back and Elastic and the number of swings of Flash; the
// other eases ignore it.
float Eased(Ease ease, float progress, float overshoot = kDefaultOvershoot);

}  // namespace veldrane
