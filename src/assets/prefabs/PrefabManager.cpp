/*
 * Makes one scene object that owns the pool and runs its sweep for as long as it lives. The static
 * calls reach the pool through mInstance and do nothing while there is none.
 */
#include "assets/prefabs/PrefabManager.h"

#include "assets/pools/IdleSweep.h"
#include "assets/prefabs/PrefabPool.h"

namespace veldrane {
namespace {
const RegisteredType<PrefabManager> kPrefabManagerType;
}

void PrefabManager::Describe(Type<PrefabManager>& type) { type.Base<Behaviour>(); }

// Defined here because the header only declares PrefabPool, and unique_ptr needs the whole type to
// delete it.
PrefabManager::PrefabManager() = default;
PrefabManager::~PrefabManager() = default;

PrefabPool* PrefabManager::objectsPool() { return mInstance ? mInstance->mObjectsPool.get() : nullptr; }

void PrefabManager::Init() {
    if (mInstance) return;
    mInstance = GameObject::Create("PrefabManager").AddComponent<PrefabManager>();
    mInstance->mObjectsPool = std::make_unique<PrefabPool>("ObjectsPool", mInstance->GetTransform());
    // Started last, since the sweep uses mObjectsPool without a check.
    mInstance->StartRoutine(mInstance->CheckIdle());
}

void PrefabManager::Clear() {
    if (PrefabPool* pool = objectsPool()) pool->Clear();
}

void PrefabManager::RetryPrefabPool() {
    if (PrefabPool* pool = objectsPool()) pool->RetrySection();
}

Routine PrefabManager::CheckIdle() {
    // Each later round starts again at the first template.
    co_yield IdleSweep::kStartDelay;
    while (true) co_yield IdleSweep::Run([this](int index) { return mObjectsPool->CheckCacheIdle(index); });
}

}  // namespace veldrane
