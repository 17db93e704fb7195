// Where components sketch their paths and markers for a tool. The running game draws none of it.
#pragma once

#include "platform/core/Maths.h"

namespace veldrane {

class DebugDraw {
public:
    virtual ~DebugDraw() = default;

    virtual void Line(const Vec3& from, const Vec3& to, const Color& color) = 0;
    virtual void WireCube(const Vec3& center, const Vec3& size, const Color& color) = 0;
    virtual void WireSphere(const Vec3& center, float radius, const Color& color) = 0;
};

}  // namespace veldrane
