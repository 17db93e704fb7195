// Switches whether an object can be touched, through its collider: the 3D one when it has one, else the 2D one. The
// scripts add it to an object when they first enable or disable its clicks.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class Collider;
class Collider2D;

class InteractableComponent final : public Behaviour {
public:
    static void Describe(Type<InteractableComponent>& type);
    // The object's own, added when missing.
    static InteractableComponent& CheckArg(GameObject& object) {
        return object.GetOrAddComponent<InteractableComponent>();
    }

    // False without a collider, and setting it then does nothing.
    bool interactable() const;
    void SetInteractable(bool interactable);

    void OnCreate() override;

    // Found when the component is made.
    Ref<GameObject> mGo;
    Ref<Collider> mCollider;
    Ref<Collider2D> mCollider2D;
};

// The scripts' switches for clicks: the object's InteractableComponent, and its jelly button when it has one.
struct LuaToInteractable {
    static void Enable(GameObject& object) { SetInteractable(object, true); }
    static void Disable(GameObject& object) { SetInteractable(object, false); }
    static void SetInteractable(GameObject& object, bool interactable);
};

}  // namespace veldrane
