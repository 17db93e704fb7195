// Owns the asset pools: finishes their background loads each frame, and sweeps them for assets that lie unused.
#pragma once

#include "assets/Request.h"
#include "assets/pools/AssetPool.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

class AssetPool_SpriteAnim;
class AssetPool_Texture;
class Atlas;
class SpriteAnimator;

class AssetPoolManager final : public Behaviour {
public:
    static void Describe(Type<AssetPoolManager>& type);

    static inline Ref<AssetPoolManager> mInstance;
    // Null before Init.
    static inline AssetPool* mPrefabPool = nullptr;
    static inline AssetPool* mMatrlsPool = nullptr;
    static inline AssetPool* mSoundsPool = nullptr;
    static inline AssetPool_Texture* mTexturesPool = nullptr;
    static inline AssetPool_SpriteAnim* mSpritesAnimPool = nullptr;

    static void Init();
    // What `Atlas::onUse` and `SpriteAnimator::playFromPool` are set to. Before Init there is no pool: an atlas is
    // left alone, and no clip plays.
    static void RegisterUsedAtlas(Atlas& atlas);
    static bool PlayFromPool(SpriteAnimator& animator, std::string_view clipName, float speed);
    // Lets go of materials, sounds and textures. Templates and animation clips stay.
    static void Clear();
    static void ResetPool();

    void OnUpdate() override;

private:
    friend class AssetPool;

    struct CacheRequest {
        AssetPool::Cache* cache = nullptr;
        Orlin::RequestPtr request;
    };

    Routine CheckIdle();
    Routine CheckTexture();

    std::vector<CacheRequest> mRequestsList;
};

}  // namespace veldrane
