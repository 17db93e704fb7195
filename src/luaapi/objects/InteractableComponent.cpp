/*
 * Reads and switches an object's touchability through the enabled flag of a collider. OnCreate
 * stores references to the colliders, and the getter and the setter test them in the same order,
 * so they act on the same one. LuaToInteractable is the way in for scripts and passes the flag on
 * to the jelly button as well.
 */
#include "luaapi/objects/InteractableComponent.h"

#include "platform/render/Collider.h"
#include "ui/buttons/WdgtJellyButton.h"

namespace veldrane {
namespace {

const RegisteredType<InteractableComponent> kInteractableComponentType;

}  // namespace

void InteractableComponent::Describe(Type<InteractableComponent>& type) {
    // Nothing to copy: a copy finds its own colliders.
    type.Base<Behaviour>();
}

void InteractableComponent::OnCreate() {
    mGo = &GetGameObject();
    // The lookup is done here and not repeated by the getter or the setter, so a collider added to
    // the object later is not picked up by them.
    mCollider = GetGameObject().GetComponent<Collider>();
    mCollider2D = GetGameObject().GetComponent<Collider2D>();
}

bool InteractableComponent::interactable() const {
    if (const Collider* collider = mCollider.Get()) return collider->IsEnabled();
    if (const Collider2D* collider = mCollider2D.Get()) return collider->IsEnabled();
    return false;
}

void InteractableComponent::SetInteractable(bool interactable) {
    if (Collider* collider = mCollider.Get()) {
        collider->SetEnabled(interactable);
    } else if (Collider2D* collider2D = mCollider2D.Get()) {
        collider2D->SetEnabled(interactable);
    }
}

void LuaToInteractable::SetInteractable(GameObject& object, bool interactable) {
    InteractableComponent::CheckArg(object).SetInteractable(interactable);
    if (auto* button = object.GetComponent<WdgtJellyButton>()) button->SetInteractable(interactable);
}

}  // namespace veldrane
