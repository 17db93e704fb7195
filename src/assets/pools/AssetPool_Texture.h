// The pool of textures. In quiet periods it also frees textures that widgets have let go, and the data of lazy atlases,
// once nothing draws them.
#pragma once

#include "assets/pools/AssetPool.h"

namespace veldrane {

class Atlas;

class AssetPool_Texture final : public AssetPool {
public:
    AssetPool_Texture();

    // A widget has let go of this texture.
    void Add(std::string_view uri);
    // An atlas calls it whenever its material is fetched.
    void RegisterLazyAtlas(Atlas& atlas);
    void Tick();

private:
    // Both in frames.
    static constexpr int mDelayConst = 300;
    static constexpr int mDelayReduce = 40;
    // Up to this many lazy atlases are asked one by one.
    static constexpr size_t mUsingMapCount = 5;

    void CheckLastTexture();
    // True when it released an atlas.
    bool TickLazyAtlas();
    void UnloadUndrawnAtlases();
    void OnUnloadLazyAtlas(const Ref<Atlas>& atlas);

    std::vector<std::string> mAllAssets;
    std::vector<Ref<Atlas>> mAllWeakAtlas;
    // As they were at the last check.
    int mLoadCount = 0;
    int mDrawCallIndex = 0;
    int64_t mDirtyFrame = 0;
};

}  // namespace veldrane
