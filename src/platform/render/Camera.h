// An orthographic view along its object's z axis that fills the screen. Its object's scale does not count. Nothing
// nearer than its near plane or beyond its far plane is drawn.
#pragma once

#include "platform/render/Ray.h"
#include "platform/render/Screen.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

class Camera final : public Behaviour {
public:
    static void Describe(Type<Camera>& type);

    // Those that are active and enabled, in drawing order: by rising depth.
    static std::span<Camera* const> All();
    // The first of them that draws the layer, or null.
    static Camera* ForLayer(int layer);

    bool DrawsLayer(int layer) const { return (static_cast<unsigned>(cullingMask) >> (layer & 31) & 1) != 0; }
    int PixelWidth() const { return Screen::Width(); }
    int PixelHeight() const { return Screen::Height(); }
    Rect PixelRect() const;

    // A screen point is pixels from the bottom left; its z is the distance from the camera in world units.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // From the near plane. What it meets within RayLength is in view.
    Ray ScreenPointToRay(Vec2 screen) const;
    float RayLength() const { return farClipPlane - nearClipPlane; }
    // Maps what the camera sees to -1..1 on all three axes.
    Mat4 WorldToView() const;

    void OnEnable() override;
    void OnDisable() override;

    // Half the height that it sees, in world units.
    float orthographicSize = 1;
    float nearClipPlane = -10;
    float farClipPlane = 10;
    float depth = 0;
    int cullingMask = -1;
    // Of the first camera, what the screen is cleared to.
    Color backgroundColor = kBlack;
};

}  // namespace veldrane
