// Keeps the instances of templates that were given back, switched off, and hands them out again, the latest first.
// PrefabManager owns it, and the game reaches it through PrefabPoolExtensions. An instance's callbacks may re-enter it.
#pragma once

#include "platform/core/StringMap.h"
#include "platform/scene/Transform.h"

#include <memory>

namespace veldrane {

class PrefabPool {
public:
    PrefabPool(std::string name, Transform& manager);
    PrefabPool(const PrefabPool&) = delete;
    ~PrefabPool();

    // Null when the template cannot be loaded.
    GameObject* Spawn(std::string_view file, GameObject* parent);
    // False for an object that is not handed out.
    bool GreenRecycle(GameObject& object);
    void GreenDestroyer(const GameObject& object);

    // How often the object has been given back or handed out again: even while it is in use, and 0 for a stranger.
    uint32_t TurnOf(const GameObject& object) const;
    // Where TurnOf is kept for the object, null for a stranger. It holds while TableChanges gives the same.
    const uint32_t* TurnPlace(const GameObject& object) const;
    // Counts the entries that come into the tables of the pools or leave them, and the pools made and ended.
    static uint64_t TableChanges() { return sTableChanges; }
    bool IsHandedOut(const GameObject& object) const;
    int HandedOutCount() const;

    void Clear();
    void RetrySection();
    // One step of the idle sweep, from that template on. Gives where to go on, or -1 at the end.
    int CheckCacheIdle(int index);

private:
    // In milliseconds: of a free instance, and of a template since it was last instantiated.
    static constexpr uint32_t framesLifeItem = 30'000;
    static constexpr uint32_t framesLifeCache = 180'000;

    struct FreeObject {
        Ref<GameObject> mGo;
        // When it was given back.
        uint32_t Tick = 0;
    };
    // One template.
    struct Cache {
        std::string file;
        uint32_t tick = 0;
        bool IsFail = false;
        // None while the template is let go.
        AssetRef<GameObject> asset;
        std::vector<FreeObject> freeObjects;
    };
    struct PrefabItem {
        bool IsHandedOut() const { return turn % 2 == 0; }

        Ref<GameObject> mGo;
        std::shared_ptr<Cache> cache;
        uint32_t turn = 0;
        // Its OnDisable callbacks are running.
        bool isComingBack = false;
    };

    static inline uint64_t sTableChanges = 0;

    void MakeSection();
    std::shared_ptr<Cache> CacheOf(std::string_view file);
    static bool LoadAsset(Cache& cache);
    GameObject* TakeFreeInstance(Cache& cache);
    GameObject* MakeInstance(const std::shared_ptr<Cache>& cache);
    void FreeItem(const FreeObject& object);

    std::string prefabTypeName;
    Ref<Transform> ownerMgr;
    // The parent of the free instances.
    Ref<Transform> poolSharedSection;
    StringMap<std::shared_ptr<Cache>> cacheDict;
    // What the idle sweep walks, oldest first.
    std::vector<std::shared_ptr<Cache>> cacheList;
    // By instance id. An instance keeps its entry while it is free, so that reuse allocates nothing.
    std::unordered_map<int, PrefabItem> objectToPrefabDict;
};

}  // namespace veldrane
