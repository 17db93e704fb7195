// Helpers for trees of widgets: measuring, adding, showing and hiding.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/widgets/WidgetGeometry.h"

namespace veldrane {

class Camera;

class WidgetTools {
public:
    // Around the enabled widgets on and below `content` that are not switched off below it; zero when there are none.
    static Bounds RelativeBounds(const Transform& space, const Transform& content);
    static Bounds RelativeBounds(const Transform& content) { return RelativeBounds(content, content); }
    static Bounds WorldBounds(const Transform& content);

    // Has every panel and widget on and below the object find its panel again and rebuild.
    static void MarkParentAsChanged(GameObject& object);

    // An active copy at the parent's origin, with unit scale, on the parent's layer.
    static GameObject& AddChild(GameObject& parent, const GameObject& original);
    // Showing also shows all the children when none of them is shown, and so on downwards.
    static void SetActive(GameObject& object, bool active);
    // The object and everything below it.
    static void SetLayer(GameObject& object, int layer);

    // The camera that draws a layer, an event camera's before any other; null when there is none.
    static Camera* CameraForLayer(int layer);
};

}  // namespace veldrane
