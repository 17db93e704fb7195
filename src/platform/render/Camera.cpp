/*
 * Keeps the list of enabled cameras and converts between screen pixels, world space and view
 * space. All conversions share one scale: half the screen's height in pixels stands for
 * orthographicSize world units. ScreenPointToRay and WorldToView both build on ScreenToWorldPoint.
 */
#include "platform/render/Camera.h"

#include <glm/ext/matrix_transform.hpp>

namespace veldrane {
namespace {

std::vector<Camera*> gCameras;

const RegisteredType<Camera> kCameraType;

Vec2 ScreenCenter() { return Vec2(Screen::Width(), Screen::Height()) / 2.0f; }

}  // namespace

void Camera::Describe(Type<Camera>& type) {
    type.Base<Behaviour>()
        .Engine()
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("backgroundColor", &Camera::backgroundColor);
}

std::span<Camera* const> Camera::All() {
    // Depths change without notice. A list already in order is left untouched for callers that are walking it.
    const auto order = [](const Camera* camera) {
        // NaN counts as 0, because it compares false with everything and would break the sort. The
        // instance id settles equal depths, so the order is always the same.
        return std::pair(std::isnan(camera->depth) ? 0 : camera->depth, camera->InstanceId());
    };
    if (!std::ranges::is_sorted(gCameras, {}, order)) std::ranges::sort(gCameras, {}, order);
    return gCameras;
}

Camera* Camera::ForLayer(int layer) {
    for (Camera* camera : All()) {
        if (camera->DrawsLayer(layer)) return camera;
    }
    return nullptr;
}

Rect Camera::PixelRect() const { return {0, 0, static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight())}; }

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    // Both axes are divided by half the height, which keeps pixels square. On a screen of 800x600
    // with a size of 5, the pixel (700, 450) is (300, 150) from the centre and becomes (5, 2.5).
    const Vec2 local = (Vec2(screen) - ScreenCenter()) / ScreenCenter().y * orthographicSize;
    return GetTransform().Position() + GetTransform().TransformDirection(Vec3(local, screen.z));
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 local = GetTransform().InverseTransformDirection(world - GetTransform().Position());
    // The same steps backwards: (5, 2.5) / 5 * 300 + (400, 300) is (700, 450) again.
    return {Vec2(local) / orthographicSize * ScreenCenter().y + ScreenCenter(), local.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return {ScreenToWorldPoint(Vec3(screen, nearClipPlane)), GetTransform().TransformDirection({0, 0, 1})};
}

Mat4 Camera::WorldToView() const {
    // Half of what is seen on each axis. With 800x600 and a size of 3 the half width is 4; planes
    // at -10 and 10 give a half depth of 10 and a middle at distance 0.
    const Vec3 halfSize(orthographicSize * ScreenCenter().x / ScreenCenter().y, orthographicSize, RayLength() / 2);
    const Vec3 middle = ScreenToWorldPoint(Vec3(ScreenCenter(), nearClipPlane + halfSize.z));
    const Mat4 turned =
        glm::scale(Mat4(1), 1.0f / halfSize) * glm::mat4_cast(glm::conjugate(GetTransform().Rotation()));
    // The translation is multiplied on the right, so it acts first: a point is taken relative to
    // the middle, then turned into the camera's axes, then scaled to -1..1.
    return glm::translate(turned, -middle);
}

// This and OnDisable change the vector behind the spans that All returns, so a loop over one must
// not enable or disable cameras.
void Camera::OnEnable() { gCameras.push_back(this); }
void Camera::OnDisable() { std::erase(gCameras, this); }

}  // namespace veldrane
