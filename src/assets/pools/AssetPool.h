// Keeps the assets of one kind that the game loads by name again and again, and lets go of those it has stopped using.
// AssetPoolManager makes the pools; they and their entries last for the whole run, so a caller may keep a Cache*.
#pragma once

#include "platform/core/StringMap.h"
#include "platform/scene/Transform.h"

namespace veldrane {

class AssetPoolManager;

class AssetPool {
public:
    static constexpr uint32_t kDefaultLifeMs = 120'000;

    enum class CacheState { None, Fail, Done, Async };

    struct Cache {
        bool IsFail() const { return mIsState == CacheState::Fail; }
        // False again once the object was destroyed; the next load then fetches it anew.
        bool IsDone() const { return mIsState == CacheState::Done && asset; }
        bool IsAsync() const { return mIsState == CacheState::Async; }

        // Both count as a use, and are false for a failed entry.
        bool Load();
        bool LoadAsync();
        // Lets go of the object.
        void Clear();

        AssetPool* pool = nullptr;
        AssetRef<Object> asset;
        std::string fileUri;
        // Of the last use.
        uint32_t tick = 0;
        CacheState mIsState = CacheState::None;
    };

    explicit AssetPool(const TypeInfo& assetType, uint32_t assetLifeMs = kDefaultLifeMs);
    AssetPool(const AssetPool&) = delete;
    virtual ~AssetPool() = default;

    // Both give null when the name has failed. Names are compared exactly here.
    Cache* Load(std::string_view uri);
    Cache* LoadAsync(std::string_view uri);
    template <class T>
    T* LoadAsset(std::string_view uri) {
        const Cache* cache = Load(uri);
        return cache ? cache->asset.As<T>() : nullptr;
    }

    // Every entry lets go of its object.
    void Clear();
    virtual void Mgr_Reset();
    // One step of the idle sweep, from that entry on. Gives where to go on, or -1 at the end.
    int Mgr_CheckIdle(int index);

protected:
    Cache* FindCache(std::string_view uri);

private:
    friend class AssetPoolManager;

    void InitPool();
    Cache& CacheOf(std::string_view uri);
    static bool LoadCacheAsset(Cache& cache);
    static bool LoadCacheAsync(Cache& cache);
    static bool ResetCacheWeak(Cache& cache);
    static bool CommitAsset(Cache& cache, Object* asset);

    std::string mPoolName;
    Ref<Transform> mPoolParent;
    StringMap<Cache> mCacheDic;
    // What the idle sweep walks, oldest first.
    std::vector<Cache*> mCacheList;
    uint32_t mAssetLife;
};

}  // namespace veldrane
