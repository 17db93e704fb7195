// The shapes of the widget toolkit: boxes, and the quads that a widget fills in its own space.
#pragma once

#include "platform/core/Maths.h"

#include <vector>

namespace veldrane {

// An axis-aligned box. The default one is the origin.
struct Bounds {
    Vec3 min{0};
    Vec3 max{0};

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    Vec3 Extents() const { return Size() * 0.5f; }
    void Include(const Vec3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    // Boxes that only touch count.
    bool Overlaps(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
    bool operator==(const Bounds&) const = default;

    // Around a rectangle (left, bottom, right, top) after a change of space.
    static Bounds Around(const Vec4& edges, const Mat4& matrix);
};

struct WidgetVertex {
    Vec2 position{0};
    // From the bottom left of the texture.
    Vec2 uv{0};
    // The widget's final alpha is multiplied in later, so that a fade needs no new fill.
    Color color;
};

// Four vertices to a quad: bottom left, top left, top right, bottom right.
using WidgetGeometry = std::vector<WidgetVertex>;

// Both rectangles are left, bottom, right, top.
void AddQuad(WidgetGeometry& geometry, const Vec4& edges, const Vec4& uv, const Color& color);

}  // namespace veldrane
