/*
 * Walks trees of objects by recursion, handling an object before its children. Measuring carries a
 * matrix downwards, multiplied by one local matrix at each level, and merges the boxes of the
 * widgets it meets into one. The other walks pass a rebuild, a layer or a switch down the same
 * way.
 */
#include "platform/widgets/WidgetTools.h"

#include "platform/render/Camera.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/controls/EventCamera.h"

namespace veldrane {
namespace {

// Goes down through local matrices, not through world space, so that whole pixels stay whole.
void Measure(const Transform& object, const Mat4& toSpace, std::optional<Bounds>& all) {
    for (Component* component : object.GetGameObject().Components()) {
        const Widget* widget = component->As<Widget>();
        // A widget that is off adds no box, but the children of its object are still measured.
        if (!widget || !widget->IsEnabled()) continue;
        const Bounds box = Bounds::Around(widget->LocalEdges(), toSpace);
        // Starts from the first box, since a default one would pull the origin into the result.
        if (!all) all = box;
        all->Include(box.min);
        all->Include(box.max);
    }
    for (const Transform* child : object.Children()) {
        // Asks for the child's own switch only, so content can be measured while it, or something
        // above it, is off.
        if (child->GetGameObject().ActiveSelf()) Measure(*child, toSpace * child->LocalMatrix(), all);
    }
}

Bounds BoundsIn(const Mat4& toSpace, const Transform& content) {
    std::optional<Bounds> all;
    Measure(content, toSpace, all);
    return all.value_or(Bounds());
}

}  // namespace

Bounds WidgetTools::RelativeBounds(const Transform& space, const Transform& content) {
    // In its own space the matrix is exactly the identity, where an inverse times its matrix could
    // bring in rounding errors.
    return BoundsIn(&space == &content ? Mat4(1) : space.InverseWorldMatrix() * content.WorldMatrix(), content);
}

Bounds WidgetTools::WorldBounds(const Transform& content) { return BoundsIn(content.WorldMatrix(), content); }

void WidgetTools::MarkParentAsChanged(GameObject& object) {
    for (Component* component : object.Components()) {
        if (UiNode* node = component->As<UiNode>()) node->ParentChanged();
    }
    for (const Transform* child : object.GetTransform().Children()) MarkParentAsChanged(child->GetGameObject());
}

GameObject& WidgetTools::AddChild(GameObject& parent, const GameObject& original) {
    GameObject& child = Instantiate(original, &parent.GetTransform());
    child.GetTransform().ResetLocal();
    SetLayer(child, parent.Layer());
    // Comes last, so that a copy of an inactive original is switched on with its place and layer
    // already set.
    child.SetActive(true);
    return child;
}

void WidgetTools::SetActive(GameObject& object, bool active) {
    object.SetActive(active);
    // Switching on can run code that destroys the object, so this is asked before its children are
    // touched.
    if (!active || object.IsDestroyed()) return;
    const Transform& transform = object.GetTransform();
    const auto isShown = [](const Transform* child) { return child->GetGameObject().ActiveSelf(); };
    // One child that is already on leaves the others as they are.
    if (std::ranges::any_of(transform.Children(), isShown)) return;
    for (int i = 0; i < transform.ChildCount(); ++i) SetActive(transform.Child(i).GetGameObject(), true);
}

void WidgetTools::SetLayer(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (const Transform* child : object.GetTransform().Children()) SetLayer(child->GetGameObject(), layer);
}

Camera* WidgetTools::CameraForLayer(int layer) {
    const EventCamera* events = EventCamera::ForLayer(layer);
    return events ? events->GetCamera() : Camera::ForLayer(layer);
}

}  // namespace veldrane
