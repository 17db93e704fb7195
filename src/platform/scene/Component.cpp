/*
 * Answers a component's questions about its name, transform and neighbours by passing them to its
 * GameObject, so these calls need mGameObject to be set.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"

namespace veldrane {
namespace {
const RegisteredType<Component> kComponentType;
}

void Component::Describe(Type<Component>& type) { type.Base<Object>().Engine(); }

const std::string& Component::Name() const { return mGameObject->Name(); }

Transform& Component::GetTransform() const { return mGameObject->GetTransform(); }

Component* Component::GetComponent(const TypeInfo& type) const { return mGameObject->GetComponent(type); }

void Component::TearDown() { mGameObject->Detach(*this); }

}  // namespace veldrane
