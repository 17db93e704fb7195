// How the game gets short-lived objects from templates and gives them back. An instance that was given back is switched
// off and handed out again as it is: only its parent, pose and active flag are reset.
#pragma once

#include "platform/scene/GameObject.h"

namespace veldrane {

class PrefabPool;

class PrefabPoolExtensions {
public:
    // Active, under `parent` (null for the scene's root), unrotated and at scale 1. Null when the template cannot be
    // loaded. Throws before PrefabManager::Init.
    static GameObject* SpawnGameObject(GameObject* parent, std::string_view file, const Vec3& position = Vec3(0));
    // Null also when the instance has no T; it then stays handed out.
    template <class T>
    static T* Spawn(GameObject* parent, std::string_view file, const Vec3& position = Vec3(0)) {
        GameObject* instance = SpawnGameObject(parent, file, position);
        return instance ? instance->GetComponent<T>() : nullptr;
    }

    // Gives an instance back. Any other object is destroyed, and so is one given back twice unless it carries a
    // PrefabDestroyer. Null is fine.
    static void GreenRecycle(GameObject* object);
    static void GreenRecycle(GameObject& object) { GreenRecycle(&object); }
    // Tells the pool that a handed-out instance is being destroyed.
    static void GreenDestroyer(GameObject& object);

    // Differs for every spawn; 0 for an object that is not handed out. Prefer a SpawnTicket, which can
    // also be taken while a new instance is still waking.
    static uint64_t SpawnSerial(const GameObject& object);
    // The live instances that have not been given back.
    static int HandedOutCount();
};

// One use of an object, for code that comes back to it later: by then it may have been given back, and even be
// somebody else's. An object that never came from the pool counts as the same for as long as it lives.
class SpawnTicket {
public:
    SpawnTicket() = default;
    explicit SpawnTicket(GameObject* object);
    explicit SpawnTicket(GameObject& object) : SpawnTicket(&object) {}

    // Null once the object was given back or destroyed.
    GameObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    // Gives the object back, unless that has happened already.
    void Recycle() const { PrefabPoolExtensions::GreenRecycle(Get()); }

private:
    uint32_t TurnNow(const GameObject& object) const;

    Ref<GameObject> mObject;
    uint32_t mTurn = 0;
    // Where the pool kept the turn when the ticket was taken, which holds while its tables have not changed since.
    const PrefabPool* mPool = nullptr;
    const uint32_t* mPlace = nullptr;
    uint64_t mTableChanges = 0;
};

}  // namespace veldrane
