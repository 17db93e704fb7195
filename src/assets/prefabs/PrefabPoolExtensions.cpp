/*
 * Connects game code to the pool that PrefabManager owns, and decides what happens to objects the
 * pool does not take. SpawnTicket remembers an object together with its turn; a later difference
 * shows that the object has changed hands. As long as the pool's tables are unchanged, the ticket
 * reads the turn through a kept pointer instead of searching.
 */
#include "assets/prefabs/PrefabPoolExtensions.h"

#include "assets/prefabs/PrefabDestroyer.h"
#include "assets/prefabs/PrefabManager.h"
#include "assets/prefabs/PrefabPool.h"

namespace veldrane {
namespace {

uint32_t TurnOf(const GameObject& object) {
    const PrefabPool* pool = PrefabManager::objectsPool();
    return pool ? pool->TurnOf(object) : 0;
}

}  // namespace

GameObject* PrefabPoolExtensions::SpawnGameObject(GameObject* parent, std::string_view file, const Vec3& position) {
    PrefabPool* pool = PrefabManager::objectsPool();
    if (!pool) Fail("cannot spawn {} before the pools are made", file);
    GameObject* instance = pool->Spawn(file, parent);
    if (!instance) return nullptr;
    // Clears the pose left from the last use, and must precede the position, which it would wipe.
    // The instance is already active by now, so its OnEnable has run with the earlier pose.
    instance->GetTransform().ResetLocal();
    instance->GetTransform().SetLocalPosition(position);
    return instance;
}

void PrefabPoolExtensions::GreenRecycle(GameObject* object) {
    PrefabPool* pool = PrefabManager::objectsPool();
    if (!pool || !object || object->IsDestroyed()) return;
    // Fetched before the give-back, whose callbacks may destroy the object.
    const Ref<PrefabDestroyer> destroyer = object->GetComponent<PrefabDestroyer>();
    if (pool->GreenRecycle(*object)) {
        // OnEnable clears the flag at the next hand-out. Until then, a second give-back ends
        // without destroying the free instance.
        if (destroyer) destroyer->mIsDestroy = true;
    } else if (!(destroyer && destroyer->mIsDestroy) && !object->IsDestroyPending()) {
        object->GetTransform().SetParent(nullptr);
        Destroy(object);
    }
}

void PrefabPoolExtensions::GreenDestroyer(GameObject& object) {
    if (PrefabPool* pool = PrefabManager::objectsPool()) pool->GreenDestroyer(object);
}

uint64_t PrefabPoolExtensions::SpawnSerial(const GameObject& object) {
    const PrefabPool* pool = PrefabManager::objectsPool();
    if (!pool || !pool->IsHandedOut(object)) return 0;
    // The id fills the upper half and the turn the lower: id 7 at turn 2 gives 30064771074.
    return static_cast<uint64_t>(object.InstanceId()) << 32 | pool->TurnOf(object);
}

int PrefabPoolExtensions::HandedOutCount() {
    const PrefabPool* pool = PrefabManager::objectsPool();
    return pool ? pool->HandedOutCount() : 0;
}

SpawnTicket::SpawnTicket(GameObject* object)
    : mPool(PrefabManager::objectsPool()), mTableChanges(PrefabPool::TableChanges()) {
    mPlace = object && mPool ? mPool->TurnPlace(*object) : nullptr;
    mTurn = mPlace ? *mPlace : 0;
    // An odd turn means that the object lies free in the pool, so the ticket stays empty.
    // Strangers and instances still waking have turn 0 and are accepted.
    if (mTurn % 2 == 0) mObject = object;
}

GameObject* SpawnTicket::Get() const {
    GameObject* object = mObject.Get();
    // A ticket taken at turn 0 fails at 1, after the give-back, and also at 2, when the object
    // serves somebody else.
    return object && !object->IsDestroyPending() && TurnNow(*object) == mTurn ? object : nullptr;
}

// Of the object the ticket was taken for.
uint32_t SpawnTicket::TurnNow(const GameObject& object) const {
    const PrefabPool* pool = PrefabManager::objectsPool();
    // Only under both conditions may mPlace be read; after any table change its entry may be gone,
    // so the turn is looked up again.
    if (pool == mPool && PrefabPool::TableChanges() == mTableChanges) return mPlace ? *mPlace : 0;
    return TurnOf(object);
}

}  // namespace veldrane
