// Single-precision vectors, colours and rectangles, and the roundings that the game's rules depend on.
// Vectors start as zero and rotations as the identity. Angles are degrees unless their name says otherwise.
#pragma once

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <numbers>

namespace veldrane {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kRadiansPerDegree = kPi / 180.0f;
inline constexpr float kDegreesPerRadian = 180.0f / kPi;

// Red, green, blue and alpha from 0 to 1, not premultiplied. Starts as opaque white.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

// From its lowest corner. The low edges are inside, the high ones outside.
template <class Number>
struct BasicRect {
    Number x = 0, y = 0, width = 0, height = 0;

    constexpr Number XMax() const { return x + width; }
    constexpr Number YMax() const { return y + height; }
    constexpr bool Contains(Number px, Number py) const { return px >= x && px < XMax() && py >= y && py < YMax(); }
    constexpr bool Contains(glm::vec<2, Number> point) const { return Contains(point.x, point.y); }
    // Rectangles that only touch do not overlap.
    constexpr bool Overlaps(const BasicRect& other) const {
        return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
    }
    constexpr bool operator==(const BasicRect&) const = default;
};

using Rect = BasicRect<float>;
using RectInt = BasicRect<int>;

// The one conversion of a real number to an integer: toward zero, clamped to the type's range, and 0 for NaN.
template <std::integral Integer = int>
constexpr Integer TruncateTo(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}

// Halves go to the even neighbour.
inline int RoundToInt(float value) { return TruncateTo(std::nearbyint(value)); }
inline int FloorToInt(float value) { return TruncateTo(std::floor(value)); }
// Each component to its nearest whole value, halves to the even one. Unlike glm::roundEven it stays defined for values
// that no int can hold.
template <glm::length_t N>
glm::vec<N, float> RoundEven(const glm::vec<N, float>& value) {
    glm::vec<N, float> rounded;
    for (glm::length_t i = 0; i < N; ++i) rounded[i] = std::nearbyint(value[i]);
    return rounded;
}
inline int CeilToInt(float value) { return TruncateTo(std::ceil(value)); }
constexpr int RoundUpToEven(int value) { return TruncateTo(static_cast<double>(value) + (value & 1)); }

// NaN gives 0.
constexpr float Clamp01(float value) { return value > 0 ? (value < 1 ? value : 1) : 0; }

// t is clamped to 0..1.
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
inline Vec3 Lerp(const Vec3& from, const Vec3& to, float t) { return from + (to - from) * Clamp01(t); }
constexpr Color Lerp(const Color& from, const Color& to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

inline constexpr float kVectorTolerance = 1e-5f;

// A vector too short to have a direction gives zero.
template <int N>
glm::vec<N, float> Normalized(const glm::vec<N, float>& vector) {
    const float length = glm::length(vector);
    return length > kVectorTolerance ? vector / length : glm::vec<N, float>(0);
}

template <int N>
bool NearlyEqual(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return glm::dot(a - b, a - b) < kVectorTolerance * kVectorTolerance;
}

// Wraps into [0, length).
float Repeat(float value, float length);
// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);

Quat RotationAboutZ(float degrees);
// Turns about z, then x, then y.
Quat RotationFromEuler(const Vec3& degrees);
// Each angle in [0, 360).
Vec3 EulerAngles(const Quat& rotation);
// The shortest rotation that turns one direction onto another; the identity when either is zero.
Quat RotationBetween(const Vec3& from, const Vec3& to);

}  // namespace veldrane
