/*
 * Creates the pools and drives them. In each update it commits the background loads that have
 * finished and then lets the animation pool play what has arrived. Two routines run beside that:
 * one sweeps the pools in turn for idle assets, the other ticks the texture pool at the end of
 * each frame. Queued requests point to pool entries, so the pools have to outlive them.
 */
#include "assets/pools/AssetPoolManager.h"

#include "assets/pools/AssetPool_SpriteAnim.h"
#include "assets/pools/AssetPool_Texture.h"
#include "assets/pools/IdleSweep.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Atlas.h"
#include "platform/scene/Bundle.h"

namespace veldrane {
namespace {

const RegisteredType<AssetPoolManager> kAssetPoolManagerType;

// They outlast the scene, since objects that are torn down with it still look at their entries.
std::vector<std::unique_ptr<AssetPool>> mPoolsList;

template <class Pool, class... Args>
Pool* AddPool(const Args&... args) {
    // The pointer stays good when the vector grows, since only the unique_ptr moves and not the
    // pool.
    return static_cast<Pool*>(mPoolsList.emplace_back(std::make_unique<Pool>(args...)).get());
}

}  // namespace

void AssetPoolManager::Describe(Type<AssetPoolManager>& type) { type.Base<Behaviour>(); }

void AssetPoolManager::Init() {
    // A second pass would add another set of pools and turn the static pointers to it.
    if (!mInstance.IsNone()) return;
    // Must come before the pools, whose constructor hangs its parent object under mInstance.
    mInstance = GameObject::Create("AssetPoolManager").AddComponent<AssetPoolManager>();
    // Both routines begin by yielding a delay, so they can be started before the pools they use
    // exist.
    mInstance->StartRoutine(mInstance->CheckIdle());
    mInstance->StartRoutine(mInstance->CheckTexture());

    mPrefabPool = AddPool<AssetPool>(TypeOf<GameObject>());
    mMatrlsPool = AddPool<AssetPool>(TypeOf<Material>());
    mSoundsPool = AddPool<AssetPool>(TypeOf<AudioClip>());
    mTexturesPool = AddPool<AssetPool_Texture>();
    mSpritesAnimPool = AddPool<AssetPool_SpriteAnim>();
}

void AssetPoolManager::RegisterUsedAtlas(Atlas& atlas) {
    if (mTexturesPool) mTexturesPool->RegisterLazyAtlas(atlas);
}

bool AssetPoolManager::PlayFromPool(SpriteAnimator& animator, std::string_view clipName, float speed) {
    return mSpritesAnimPool && mSpritesAnimPool->Play(animator, clipName, speed);
}

void AssetPoolManager::Clear() {
    if (!mInstance) return;
    mMatrlsPool->Clear();
    mSoundsPool->Clear();
    mTexturesPool->Clear();
}

void AssetPoolManager::ResetPool() {
    if (!mInstance) return;
    for (const std::unique_ptr<AssetPool>& pool : mPoolsList) pool->Mgr_Reset();
    // Nothing would finish these entries any more.
    for (const CacheRequest& dropped : std::exchange(mInstance->mRequestsList, {})) {
        // An entry that a blocking load has filled meanwhile is Done and keeps its asset.
        if (dropped.cache->IsAsync()) dropped.cache->mIsState = AssetPool::CacheState::None;
    }
}

void AssetPoolManager::OnUpdate() {
    std::erase_if(mRequestsList, [](const CacheRequest& pending) {
        // The predicate also does the commit, which works because erase_if calls it exactly once
        // for each element.
        if (!pending.request->IsDone()) return false;
        AssetPool::CommitAsset(*pending.cache, pending.request->asset());
        return true;
    });
    // After the commits, so that a clip can play in the same frame in which its load is committed.
    mSpritesAnimPool->Tick();
}

Routine AssetPoolManager::CheckIdle() {
    co_yield IdleSweep::kStartDelay;
    while (true) {
        for (const std::unique_ptr<AssetPool>& pool : mPoolsList) {
            // This loop stays suspended inside mPoolsList across frames, so a pool added during a
            // sweep could invalidate its iterator.
            co_yield IdleSweep::Run([&pool](int index) { return pool->Mgr_CheckIdle(index); });
        }
        // Comes after a full round, once the sweep has dropped its references.
        Resources::UnloadUnusedAssets();
        co_yield WaitForEndOfFrame();
    }
}

Routine AssetPoolManager::CheckTexture() {
    co_yield IdleSweep::kStartDelay;
    while (true) {
        co_yield WaitForEndOfFrame();
        mTexturesPool->Tick();
    }
}

}  // namespace veldrane
