// Spring motion that does not depend on the frame rate: a frame counts as its whole milliseconds, at most a second.
#pragma once

#include "platform/core/Maths.h"

namespace veldrane {

// Each millisecond covers `strength` thousandths of the way that is left.
float SpringApproach(float from, float to, float strength, float seconds);
Vec3 SpringApproach(const Vec3& from, const Vec3& to, float strength, float seconds);

// Slows the velocity, which is in units to a sixtieth of a second, and returns the distance covered meanwhile.
Vec3 SpringDampen(Vec3& velocity, float strength, float seconds);

}  // namespace veldrane
