/*
 * Lends out instances of templates and takes them back for reuse. Each instance has an entry whose
 * turn goes up by one at every hand-over: even while it is handed out, odd while it is free. Free
 * ones are also listed in their template's cache, under a shared, switched-off-instance parent.
 * Switching an object on or off, or instantiating one, runs callbacks that may re-enter the pool,
 * so state is settled before such calls and looked up again after them. sTableChanges must go up
 * with each entry added or erased, because tickets keep pointers into the table.
 */
#include "assets/prefabs/PrefabPool.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUri.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Panel.h"

#include <algorithm>

namespace veldrane {
namespace {

constexpr uint32_t kSlowInstantiationMs = 10;

template <class T>
bool IsUsable(const Ref<T>& object) {
    return object && !object->IsDestroyPending();
}

}  // namespace

PrefabPool::PrefabPool(std::string name, Transform& manager) : prefabTypeName(std::move(name)), ownerMgr(manager) {
    // Counted here and in the destructor, so that a new pool at an old one's address is not taken
    // for it by a ticket.
    ++sTableChanges;
    MakeSection();
    // New instances wake here, and their widgets look for a panel above them.
    poolSharedSection->GetGameObject().AddComponent<Panel>();
}

PrefabPool::~PrefabPool() { ++sTableChanges; }

void PrefabPool::MakeSection() { poolSharedSection = GameObject::Create(prefabTypeName, &*ownerMgr).GetTransform(); }

GameObject* PrefabPool::Spawn(std::string_view file, GameObject* parent) {
    // The shared pointer keeps the cache alive even if a callback below clears the tables.
    const std::shared_ptr<Cache> cache = CacheOf(file);
    if (cache->IsFail) return nullptr;
    Ref<GameObject> instance = TakeFreeInstance(*cache);
    if (!instance) instance = MakeInstance(cache);
    // The parent is set first, so that a reused instance wakes in its new place.
    if (instance) instance->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, KeepPose::Local);
    if (instance) instance->SetActive(true);
    return instance.Get();
}

std::shared_ptr<PrefabPool::Cache> PrefabPool::CacheOf(std::string_view file) {
    if (const auto known = cacheDict.find(file); known != cacheDict.end()) return known->second;
    auto cache = std::make_shared<Cache>(Cache{.file = std::string(file), .tick = Clock::TickCount()});
    cacheDict.emplace(file, cache);
    cacheList.push_back(cache);
    return cache;
}

// A failure sticks: Spawn then gives null without loading or logging again, until RetrySection
// drops the cache.
bool PrefabPool::LoadAsset(Cache& cache) {
    cache.asset = Orlin::AssetBundleManager::Load<GameObject>(cache.file);
    cache.IsFail = !cache.asset;
    if (cache.IsFail) FWDebugUtil::LogError("[PrefabPool] failed load asset {0}", cache.file);
    return !cache.IsFail;
}

GameObject* PrefabPool::TakeFreeInstance(Cache& cache) {
    while (!cache.freeObjects.empty()) {
        const Ref<GameObject> instance = cache.freeObjects.back().mGo;
        cache.freeObjects.pop_back();
        if (IsUsable(instance)) {
            // Goes from odd to even, say 1 to 2. The entry must exist: whoever erases the entry of
            // a free instance also takes it off freeObjects.
            ++objectToPrefabDict.at(instance.InstanceId()).turn;
            return instance.Get();
        }
        // The instance was destroyed while it lay free. Its entry goes too, and the loop tries the
        // next one.
        objectToPrefabDict.erase(instance.InstanceId());
        ++sTableChanges;
        FWDebugUtil::LogWarning("PrefabItem, {0}", cache.file);
    }
    return nullptr;
}

GameObject* PrefabPool::MakeInstance(const std::shared_ptr<Cache>& cache) {
    if (!cache->asset && !LoadAsset(*cache)) return nullptr;
    // Only a new instantiation renews the tick; handing out a free instance does not. A template
    // may thus be let go while its instances are still in circulation.
    const uint32_t start = cache->tick = Clock::TickCount();
    const Ref<GameObject> instance = Instantiate(*cache->asset, poolSharedSection.Get());
    const uint32_t elapsed = Clock::TickCount() - start;
    if (Orlin::AssetBundleUri::mIsWarnEnable && elapsed > kSlowInstantiationMs) {
        FWDebugUtil::LogNote("[Big Instantiate]{0}, {1}", elapsed, cache->file);
    }
    if (!instance) return nullptr;
    instance->GetTransform().SetLocalPosition(Vec3(0));
    instance->GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
    // The turn starts at 0, so the instance counts as handed out at once. While it wakes inside
    // Instantiate it has no entry yet, and its turn reads as 0 as well.
    objectToPrefabDict[instance.InstanceId()] = {.mGo = instance, .cache = cache};
    ++sTableChanges;
    return instance.Get();
}

// True means that the pool has dealt with the object and the caller must leave it alone.
bool PrefabPool::GreenRecycle(GameObject& object) {
    auto item = objectToPrefabDict.find(object.InstanceId());
    if (item == objectToPrefabDict.end()) return false;
    // An OnDisable callback gave the same object back again; the outer call finishes the job.
    if (item->second.isComingBack) return true;
    if (!item->second.IsHandedOut()) return false;
    // Raised before the callbacks run, so tickets for this use are already stale inside them, and
    // a destruction there does not erase the entry through GreenDestroyer.
    ++item->second.turn;

    const Ref<GameObject> instance = object;
    item->second.isComingBack = true;
    if (IsUsable(instance)) object.SetActive(false);

    // Its callbacks may have changed anything, and the whole scene may be coming down.
    item = objectToPrefabDict.find(instance.InstanceId());
    // A callback had the entry removed, for instance through RetrySection, so there is nothing
    // left to file.
    if (item == objectToPrefabDict.end()) return true;
    // A dying instance, or one with no section to lie under, cannot be kept for reuse.
    if (!IsUsable(instance) || !IsUsable(poolSharedSection)) {
        FreeItem({instance});
        return true;
    }
    item->second.isComingBack = false;
    item->second.cache->freeObjects.push_back({instance, Clock::TickCount()});
    object.GetTransform().SetParent(poolSharedSection.Get(), KeepPose::Local);
    return true;
}

void PrefabPool::GreenDestroyer(const GameObject& object) {
    // A free instance keeps its entry here, because freeObjects still lists it; TakeFreeInstance
    // or the sweep removes both.
    if (IsHandedOut(object)) {
        objectToPrefabDict.erase(object.InstanceId());
        ++sTableChanges;
    }
}

uint32_t PrefabPool::TurnOf(const GameObject& object) const {
    const uint32_t* turn = TurnPlace(object);
    return turn ? *turn : 0;
}

// Rehashing leaves pointers to the map's elements valid, and erasing ends them. Additions are
// counted as changes too, since an object that gave null before may have an entry now.
const uint32_t* PrefabPool::TurnPlace(const GameObject& object) const {
    const auto item = objectToPrefabDict.find(object.InstanceId());
    return item == objectToPrefabDict.end() ? nullptr : &item->second.turn;
}

bool PrefabPool::IsHandedOut(const GameObject& object) const {
    const auto item = objectToPrefabDict.find(object.InstanceId());
    return item != objectToPrefabDict.end() && item->second.IsHandedOut();
}

int PrefabPool::HandedOutCount() const {
    // An instance destroyed without notice keeps an even turn, hence the second test.
    return static_cast<int>(std::ranges::count_if(
        objectToPrefabDict, [](const auto& item) { return item.second.IsHandedOut() && IsUsable(item.second.mGo); }));
}

void PrefabPool::FreeItem(const FreeObject& object) {
    // The entry goes first, so that the object's own OnDestroy finds nothing to report.
    objectToPrefabDict.erase(object.mGo.InstanceId());
    ++sTableChanges;
    Destroy(object.mGo.Get());
}

// Caches stay in both lists: handed-out instances can still come back to them, a let-go template
// is loaded again when needed, and failed names stay failed.
void PrefabPool::Clear() {
    for (const std::shared_ptr<Cache>& cache : cacheList) {
        cache->asset = nullptr;
        for (const FreeObject& object : cache->freeObjects) FreeItem(object);
        cache->freeObjects.clear();
    }
    // Instances without a PrefabDestroyer go down with their scene unannounced.
    std::erase_if(objectToPrefabDict, [](const auto& item) { return !item.second.mGo; });
    ++sTableChanges;
}

void PrefabPool::RetrySection() {
    // The tables are emptied and the new section made before the old one is destroyed, so
    // callbacks from the dying instances meet a pool that is ready for use. Instances still handed
    // out become strangers, and GreenRecycle answers false for them.
    cacheDict.clear();
    cacheList.clear();
    objectToPrefabDict.clear();
    ++sTableChanges;
    const Ref<Transform> old = poolSharedSection;
    MakeSection();
    if (old) DestroyNow(&old->GetGameObject());
}

// Frees at most one instance per call and then returns the same index, so a template with many
// expired instances is worked off over several frames.
int PrefabPool::CheckCacheIdle(int index) {
    const uint32_t now = Clock::TickCount();
    for (; index < std::ssize(cacheList); ++index) {
        Cache& cache = *At(cacheList, index);
        // Unsigned subtraction survives the counter's wrap: from 4294967000 to 29000 gives 29296
        // ms, the true age.
        if (now - cache.tick > framesLifeCache) cache.asset = nullptr;
        // Searches from the back, so of the expired instances the one given back last goes first.
        const auto expired =
            std::find_if(cache.freeObjects.rbegin(), cache.freeObjects.rend(),
                         [now](const FreeObject& object) { return now - object.Tick > framesLifeItem; });
        if (expired == cache.freeObjects.rend()) continue;
        FreeItem(*expired);
        // A reverse iterator's base lies one past its element: for element 1 the base is 2, and
        // prev leads back to 1. The erase comes after FreeItem, which reads the element.
        cache.freeObjects.erase(std::prev(expired.base()));
        return index;
    }
    return -1;
}

}  // namespace veldrane
