// Rays and planes in world space, for finding what lies under a point of the screen.
#pragma once

#include "platform/core/Maths.h"

#include <optional>

namespace veldrane {

struct Ray {
    Vec3 origin{0};
    // Of length 1.
    Vec3 direction{0, 0, 1};

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vec3 normal{0, 0, -1};
    Vec3 point{0};

    // How far along the ray the plane lies; none when the ray runs beside it or away from it.
    std::optional<float> Raycast(const Ray& ray) const {
        const float approach = glm::dot(ray.direction, normal);
        if (std::abs(approach) < kVectorTolerance) return std::nullopt;
        const float distance = glm::dot(point - ray.origin, normal) / approach;
        return distance >= 0 ? std::optional(distance) : std::nullopt;
    }
};

}  // namespace veldrane
