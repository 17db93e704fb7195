// Follows the current touch across the plane of the object that it pressed, in world space.
#pragma once

#include "platform/render/Ray.h"

namespace veldrane {

class Transform;

class DragPlane {
public:
    // At the point of the last hit, facing as the object does.
    void Press(const Transform& pressed);
    // How far the finger has moved since the last call; none when its ray misses. `startOffset` is the part of its
    // movement on the screen that does not count.
    std::optional<Vec3> Follow(const Vec2& touchPosition, const Vec2& startOffset);

private:
    Plane mPlane;
    Vec3 mLastPos{0};
};

}  // namespace veldrane
