#include "ui/DragPlane.h"

#include "platform/widgets/controls/EventCamera.h"

namespace veldrane {

void DragPlane::Press(const Transform& pressed) {
    mLastPos = EventCamera::LastHitPoint();
    mPlane = {.normal = pressed.TransformDirection({0, 0, -1}), .point = mLastPos};
}

std::optional<Vec3> DragPlane::Follow(const Vec2& touchPosition, const Vec2& startOffset) {
    const std::optional<Vec3> hit = EventCamera::PointOnPlane(touchPosition - startOffset, mPlane.point, mPlane.normal);
    if (!hit) return std::nullopt;
    return *hit - std::exchange(mLastPos, *hit);
}

}  // namespace veldrane
