// Small single-precision helpers: bearings, cut-off decimals, and 64-bit sums that do not wrap.
#pragma once

#include "platform/core/Maths.h"
#include "platform/core/Random.h"

#include <cstdint>
#include <vector>

namespace veldrane {

class FPMath {
public:
    static float Sin(float degrees) { return std::sin(degrees * kPi / 180); }
    static float Cos(float degrees) { return std::cos(degrees * kPi / 180); }

    // The compass bearing in degrees: 0 along +y, 90 along +x, in [0, 360), cut off at two decimals.
    static float GetAngle(float x, float y) {
        return GetFloat2(std::fmod(90 - std::atan2(y, x) * 57.29578f + 360, 360.0f));
    }
    static float GetAngle(const Vec2& direction) { return GetAngle(direction.x, direction.y); }
    // In the x-z plane.
    static float GetAngle(const Vec3& direction) { return GetAngle(direction.x, direction.z); }
    static Vec3 GetDirection(float radians) { return {std::sin(radians), 0, std::cos(radians)}; }

    // Toward zero.
    static float GetFloat1(float value) { return std::trunc(value * 10) / 10; }
    static float GetFloat2(float value) { return std::trunc(value * 100) / 100; }
    static float GetFloat3(float value) { return std::trunc(value * 1000) / 1000; }

    // `max` wins when the bounds cross.
    static constexpr int64_t ClampLong(int64_t value, int64_t min, int64_t max) {
        return std::min(std::max(value, min), max);
    }
    // Adding stops at the largest value, and subtracting stops at 0.
    static constexpr int64_t ClampAddLong(int64_t value, int64_t num) {
        constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
        if (num >= 0) return value > kLargest - num ? kLargest : value + num;
        return value < 0 ? 0 : std::max<int64_t>(value + num, 0);
    }

    // Each element changes places with one drawn from the whole list.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (T& element : list) std::swap(element, list[Random::Range(0, static_cast<int>(list.size()))]);
    }
};

}  // namespace veldrane
