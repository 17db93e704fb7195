// The pool of the clips under "SpritesList/": loads them by name for sprite animators, and plays them as they arrive.
#pragma once

#include "assets/pools/AssetPool.h"
#include "platform/render/animation/SpriteAnimator.h"

#include <map>

namespace veldrane {

class AssetPool_SpriteAnim final : public AssetPool {
public:
    AssetPool_SpriteAnim();

    // Now, or once the clip has loaded; an animator's plays keep their order. False when there is no such clip.
    bool Play(SpriteAnimator& animator, std::string_view clipname, float speed);
    // Finds or starts the load of the clip `source`, which this character knows as `name`. Null when it has failed.
    Cache* Get(const SpriteAnimator& animator, std::string_view name, std::string_view source);
    using AssetPool::Load;
    AnimationClip* Load(const SpriteAnimator& animator, std::string_view source);
    // None, with an error, for a clip that the asset table lacks.
    static std::optional<std::string> GetUri(std::string_view clipname);

    void Tick();
    static void ClearRequestsList(SpriteAnimator& animator) { animator.mAniRequestsList.clear(); }
    void Mgr_Reset() override;

private:
    // A play that waits in its animator's list.
    struct Request {
        Cache* mCache = nullptr;
        float Speed = 1;
    };
    // The id of a clip's name, and the character's.
    using ClipKey = std::pair<uint32_t, int>;

    ClipKey KeyOf(const SpriteAnimator& animator, std::string_view name);
    static void PlayArrived(SpriteAnimator& animator);

    std::vector<Ref<SpriteAnimator>> mSpritesList;
    // Null for a clip that is missing, which is reported only once.
    std::map<ClipKey, Cache*> mCachesDic;
    StringMap<uint32_t> mAniNamesDic;
    uint32_t mSeed = 0;
};

}  // namespace veldrane
