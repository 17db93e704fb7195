#include "platform/core/Maths.h"

namespace veldrane {

float Repeat(float value, float length) {
    const float wrapped = value - std::floor(value / length) * length;
    return wrapped > 0 && wrapped < length ? wrapped : 0;
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

Quat RotationAboutZ(float degrees) { return glm::angleAxis(degrees * kRadiansPerDegree, Vec3(0, 0, 1)); }

Quat RotationFromEuler(const Vec3& degrees) {
    const Vec3 radians = degrees * kRadiansPerDegree;
    return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) *
           RotationAboutZ(degrees.z);
}

Vec3 EulerAngles(const Quat& rotation) {
    constexpr float kStraightUp = 0.99999f;
    const glm::mat3 m = glm::mat3_cast(rotation);
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // Looking straight up or down, y and z turn about the same axis: y takes it all.
    const Vec3 radians = std::abs(sinX) < kStraightUp
                             ? Vec3(std::asin(sinX), std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1]))
                             : Vec3(std::asin(sinX), std::atan2(-m[0][2], m[0][0]), 0);
    const Vec3 degrees = radians * kDegreesPerRadian;
    return {Repeat(degrees.x, 360), Repeat(degrees.y, 360), Repeat(degrees.z, 360)};
}

Quat RotationBetween(const Vec3& from, const Vec3& to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    if (a == Vec3(0) || b == Vec3(0)) return {1, 0, 0, 0};
    // Opposite directions turn in the plane of the screen, so that a picture is not seen from behind.
    if (NearlyEqual(a, -b)) {
        const Vec3 axis = Normalized(Vec3(0, 0, 1) - a * a.z);
        return glm::angleAxis(kPi, axis == Vec3(0) ? Vec3(0, 1, 0) : axis);
    }
    return glm::normalize(Quat(1 + glm::dot(a, b), glm::cross(a, b)));
}

}  // namespace veldrane
