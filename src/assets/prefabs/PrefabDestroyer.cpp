/*
 * Passes an object's destruction on to the pool, which drops its entry if the instance was still
 * handed out.
 */
#include "assets/prefabs/PrefabDestroyer.h"

#include "assets/prefabs/PrefabPoolExtensions.h"

namespace veldrane {
namespace {
const RegisteredType<PrefabDestroyer> kPrefabDestroyerType;
}

void PrefabDestroyer::Describe(Type<PrefabDestroyer>& type) { type.Base<Behaviour>(); }

void PrefabDestroyer::OnDestroy() { PrefabPoolExtensions::GreenDestroyer(GetGameObject()); }

}  // namespace veldrane
