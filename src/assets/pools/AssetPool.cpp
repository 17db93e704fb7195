/*
 * Keeps one entry for each asset name and moves it between None, Async, Done and Fail. A blocking
 * load commits its result at once; a background load is queued with AssetPoolManager, which
 * commits it when the request is done. mCacheDic owns the entries, while mCacheList only points to
 * them for the idle sweep. The sweep goes in small steps and lets go of assets whose last use is
 * too long ago.
 */
#include "assets/pools/AssetPool.h"

#include "assets/AssetBundleManager.h"
#include "assets/pools/AssetPoolManager.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Time.h"

namespace veldrane {
namespace {

using Orlin::AssetBundleManager;

constexpr int kEntriesPerSweepStep = 21;

}  // namespace

bool AssetPool::Cache::Load() {
    // An entry that still waits for its background load has no asset yet, so it is loaded here at
    // once. The queued request stays and commits again later.
    if (IsFail() || (!asset && !LoadCacheAsset(*this))) return false;
    tick = Clock::TickCount();
    return true;
}

bool AssetPool::Cache::LoadAsync() { return LoadCacheAsync(*this); }

void AssetPool::Cache::Clear() {
    // A failure stays remembered, and a pending load is left to its request.
    if (mIsState != CacheState::Done) return;
    asset = nullptr;
    mIsState = CacheState::None;
}

AssetPool::AssetPool(const TypeInfo& assetType, uint32_t assetLifeMs)
    : mPoolName(assetType.Name()), mAssetLife(assetLifeMs) {
    InitPool();
}

void AssetPool::InitPool() {
    mPoolParent = GameObject::Create(mPoolName, &AssetPoolManager::mInstance->GetTransform()).GetTransform();
}

AssetPool::Cache* AssetPool::FindCache(std::string_view uri) {
    const auto found = mCacheDic.find(uri);
    return found == mCacheDic.end() ? nullptr : &found->second;
}

AssetPool::Cache& AssetPool::CacheOf(std::string_view uri) {
    if (Cache* known = FindCache(uri)) return *known;
    // The list, the queued requests and callers keep this address, so the map must not move its
    // values.
    Cache& cache = mCacheDic.emplace(uri, Cache{.pool = this, .fileUri = std::string(uri)}).first->second;
    mCacheList.push_back(&cache);
    return cache;
}

AssetPool::Cache* AssetPool::Load(std::string_view uri) {
    Cache& cache = CacheOf(uri);
    return cache.Load() ? &cache : nullptr;
}

AssetPool::Cache* AssetPool::LoadAsync(std::string_view uri) {
    Cache& cache = CacheOf(uri);
    return cache.LoadAsync() ? &cache : nullptr;
}

bool AssetPool::LoadCacheAsset(Cache& cache) {
    if (CommitAsset(cache, AssetBundleManager::Load<Object>(cache.fileUri))) return true;
    FWDebugUtil::LogError("[AssetPool] failed load asset {0}", cache.fileUri);
    return false;
}

bool AssetPool::LoadCacheAsync(Cache& cache) {
    if (cache.IsFail()) return false;
    if (cache.IsDone()) cache.tick = Clock::TickCount();
    // A load under way is not started twice. A Done entry whose object was destroyed fails IsDone
    // and goes on to a fresh load.
    if (cache.IsDone() || cache.IsAsync() || ResetCacheWeak(cache)) return true;

    Orlin::RequestPtr request = AssetBundleManager::LoadAsync(cache.fileUri);
    // No request at all counts as a failure. One that is done already is committed without a turn
    // in the queue.
    if (!request || request->IsDone()) return CommitAsset(cache, request ? request->asset() : nullptr);
    AssetPoolManager::mInstance->mRequestsList.push_back({&cache, std::move(request)});
    cache.mIsState = CacheState::Async;
    return true;
}

// Takes an object that is loaded already. That does not count as a use.
bool AssetPool::ResetCacheWeak(Cache& cache) {
    cache.asset = AssetBundleManager::GetAsset<Object>(cache.fileUri);
    if (cache.asset) cache.mIsState = CacheState::Done;
    return static_cast<bool>(cache.asset);
}

bool AssetPool::CommitAsset(Cache& cache, Object* asset) {
    cache.asset = asset;
    // Fail is lasting: both loads refuse such an entry from then on.
    cache.mIsState = asset ? CacheState::Done : CacheState::Fail;
    cache.tick = Clock::TickCount();
    return asset != nullptr;
}

void AssetPool::Clear() {
    for (Cache* cache : mCacheList) cache->Clear();
}

void AssetPool::Mgr_Reset() {
    mCacheList.clear();
    if (mPoolParent) DestroyNow(&mPoolParent->GetGameObject());
    InitPool();
}

int AssetPool::Mgr_CheckIdle(int index) {
    const uint32_t now = Clock::TickCount();
    // From index 0 a step looks at entries 0 to 20 and gives 21. If the list ends there, the loop
    // condition ends it first and the result is -1.
    for (const int end = index + kEntriesPerSweepStep; index < std::ssize(mCacheList); ++index) {
        if (index == end) return index;
        Cache& cache = *At(mCacheList, index);
        // Unsigned subtraction stays right when the tick wraps: now 5 and tick 4294967290 give 11
        // ms.
        if (cache.mIsState == CacheState::Done && now - cache.tick > mAssetLife) {
            cache.Clear();
            return index + 1;
        }
        if (cache.IsFail()) {
            // It stays in the map, so its name goes on failing.
            std::erase(mCacheList, &cache);
            // The erase moved the next entry to this index, so the sweep goes on from the same
            // place.
            return index;
        }
    }
    return -1;
}

}  // namespace veldrane
