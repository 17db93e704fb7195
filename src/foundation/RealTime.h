// The frame clock in seconds, untouched by the time scale.
#pragma once

#include "platform/core/Time.h"

namespace veldrane {

class RealTime {
public:
    static float time() { return static_cast<float>(Time::UnscaledNow()); }
    static float deltaTime() { return Time::UnscaledDelta(); }
};

}  // namespace veldrane
