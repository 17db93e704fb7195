/*
 * Plays sprite clips by name, at once when the clip is loaded and nothing is queued, and otherwise
 * through a queue that each animator carries itself. mCachesDic maps a clip name and character to
 * the pool entry, so the asset table is asked only the first time. mSpritesList holds the
 * animators with queued plays, and Tick works through their queues from the front as loads
 * complete.
 */
#include "assets/pools/AssetPool_SpriteAnim.h"

#include "assets/AssetBundleManager.h"
#include "foundation/FWDebugUtil.h"

#include <algorithm>

namespace veldrane {

AssetPool_SpriteAnim::AssetPool_SpriteAnim() : AssetPool(TypeOf<AnimationClip>()) {}

std::optional<std::string> AssetPool_SpriteAnim::GetUri(std::string_view clipname) {
    std::string uri = std::string("SpritesList/").append(clipname);
    if (Orlin::AssetBundleManager::Exists(uri)) return uri;
    FWDebugUtil::LogError("没有找到动画, {0}目录=>{1}", clipname, uri);
    return std::nullopt;
}

AssetPool_SpriteAnim::ClipKey AssetPool_SpriteAnim::KeyOf(const SpriteAnimator& animator, std::string_view name) {
    // Ids count up from 1 and survive Mgr_Reset. Two characters may use one name for different
    // clips: with the id 1, characters 7 and 9 get the keys {1, 7} and {1, 9}.
    auto id = mAniNamesDic.find(name);
    if (id == mAniNamesDic.end()) id = mAniNamesDic.emplace(name, ++mSeed).first;
    return {id->second, animator.mCharID};
}

AssetPool::Cache* AssetPool_SpriteAnim::Get(const SpriteAnimator& animator, std::string_view name,
                                            std::string_view source) {
    const ClipKey key = KeyOf(animator, name);
    if (const auto known = mCachesDic.find(key); known != mCachesDic.end()) {
        // Renews the time of last use, or starts the load again if the sweep has let go of the
        // clip.
        if (known->second) known->second->LoadAsync();
        return known->second;
    }
    const std::optional<std::string> uri = GetUri(source);
    return mCachesDic[key] = uri ? LoadAsync(*uri) : nullptr;
}

AnimationClip* AssetPool_SpriteAnim::Load(const SpriteAnimator& animator, std::string_view source) {
    // A stored null ends here, so a missing clip is not reported a second time. A clip not yet
    // known is loaded through the pool without being added to mCachesDic.
    if (const auto known = mCachesDic.find(KeyOf(animator, source)); known != mCachesDic.end()) {
        Cache* cache = known->second;
        return cache && cache->Load() ? cache->asset.As<AnimationClip>() : nullptr;
    }
    const std::optional<std::string> uri = GetUri(source);
    return uri ? LoadAsset<AnimationClip>(*uri) : nullptr;
}

bool AssetPool_SpriteAnim::Play(SpriteAnimator& animator, std::string_view clipname, float speed) {
    Cache* cache = Get(animator, clipname, clipname);
    if (!cache) return false;
    // Even a loaded clip has to queue behind waiting ones, or it would overtake them.
    if (cache->IsDone() && !animator.HaveAnimationRequest()) {
        AnimationClip* clip = cache->asset.As<AnimationClip>();
        if (clip) animator.Play(clip, speed);
        return clip != nullptr;
    }
    // PlayArrived casts each element back to Request, and any_cast throws on another type, so
    // nothing else may be put into this list.
    animator.mAniRequestsList.emplace_back(Request{cache, speed});
    // One listing is enough, since a single visit works through the whole queue.
    if (std::ranges::count(mSpritesList, animator.InstanceId(), &Ref<SpriteAnimator>::InstanceId) == 0) {
        mSpritesList.emplace_back(animator);
    }
    return true;
}

void AssetPool_SpriteAnim::Tick() {
    std::erase_if(mSpritesList,
                  [](const Ref<SpriteAnimator>& animator) { return !animator || !animator->HaveAnimationRequest(); });
    // By index: a clip's first frame can switch objects on, which may play clips of their own.
    for (size_t i = 0; i < mSpritesList.size(); ++i) {
        // Looked up afresh each time, because a clip played earlier in the loop may have destroyed
        // this animator or made the vector grow.
        if (SpriteAnimator* animator = mSpritesList[i].Get()) PlayArrived(*animator);
    }
}

void AssetPool_SpriteAnim::PlayArrived(SpriteAnimator& animator) {
    std::vector<std::any>& pending = animator.mAniRequestsList;
    while (!pending.empty()) {
        const auto request = std::any_cast<Request>(pending.front());
        // A clip that is still loading holds back those behind it: with A loading and B loaded, B
        // waits for A.
        if (request.mCache->IsAsync()) return;
        // Taken out before it plays, so that a play started from within sees a queue without it.
        // That is why `request` is a copy.
        pending.erase(pending.begin());
        // A clip that failed or was released has no asset and is skipped.
        if (AnimationClip* clip = request.mCache->asset.As<AnimationClip>()) animator.Play(clip, request.Speed);
    }
}

void AssetPool_SpriteAnim::Mgr_Reset() {
    // A play left behind would hold up every later one of its animator.
    for (const Ref<SpriteAnimator>& animator : mSpritesList) {
        if (animator) ClearRequestsList(*animator);
    }
    mSpritesList.clear();
    mCachesDic.clear();
    AssetPool::Mgr_Reset();
}

}  // namespace veldrane
