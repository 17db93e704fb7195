/*
 * Releases textures and lazy atlases that are no longer drawn. Add and RegisterLazyAtlas collect
 * the candidates; Tick looks at them after a number of frames without an Add, and only when no
 * asset was loaded in between. Atlases go first, and a pass that removed none of them checks a
 * single texture, the one added last.
 */
#include "assets/pools/AssetPool_Texture.h"

#include "assets/AssetBundleManager.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "platform/core/Time.h"
#include "platform/render/Atlas.h"
#include "platform/render/Graphics.h"

#include <algorithm>

namespace veldrane {
namespace {

using Orlin::AssetBundleManager;

constexpr uint32_t kTextureLifeMs = 100'000;

bool IsPackageTexture(std::string_view uri) {
    const Orlin::Qom3AssetInfo* record = AssetBundleManager::GetAssetInfo(uri);
    return record && record->mSourceType == Orlin::SourceType::Package &&
           record->mFileType == Orlin::Qom3FileType::Texture2D;
}

}  // namespace

AssetPool_Texture::AssetPool_Texture() : AssetPool(TypeOf<Texture>(), kTextureLifeMs) {}

void AssetPool_Texture::Add(std::string_view uri) {
    if (uri.empty()) return;
    // Puts off the next pass, even for a name that is listed already.
    mDirtyFrame = Time::FrameCount();
    if (std::ranges::find(mAllAssets, uri) == mAllAssets.end()) mAllAssets.emplace_back(uri);
}

void AssetPool_Texture::RegisterLazyAtlas(Atlas& atlas) {
    if (!GameGlobal::IsEnableAtlasAutoUnload || !atlas.IsLazy()) return;
    if (std::ranges::count(mAllWeakAtlas, atlas.InstanceId(), &Ref<Atlas>::InstanceId) > 0) return;
    mAllWeakAtlas.emplace_back(atlas);
    FWDebugUtil::LogNote("AssetPool_Texture UIAtlas Register: {0}", atlas.Name());
}

void AssetPool_Texture::Tick() {
    if (Time::FrameCount() - mDirtyFrame < mDelayConst) return;
    // Set before the tests below, so a pass that they turn down also waits a whole period.
    mDirtyFrame = Time::FrameCount();
    // Returns before mLoadCount is updated, so loads from this time still hold back the next pass.
    if (AssetBundleManager::IsAssetUnsafe()) return;
    // Releases wait for a whole period without loads.
    if (std::exchange(mLoadCount, AssetBundleManager::mLoadCount) != AssetBundleManager::mLoadCount) return;
    if (!TickLazyAtlas() && !mAllAssets.empty()) CheckLastTexture();
}

void AssetPool_Texture::CheckLastTexture() {
    // A copy, since pop_back destroys the element while the name is still needed.
    const std::string uri = mAllAssets.back();
    Texture* texture = AssetBundleManager::GetAsset<Texture>(uri);
    // Its load is still running, so it stays listed for a later pass.
    if (!texture && AssetBundleManager::CheckAsyncRequest(uri)) return;
    mAllAssets.pop_back();
    // Tick has just set this to the current frame; moving it back brings the next pass
    // mDelayReduce frames sooner.
    mDirtyFrame -= mDelayReduce;
    // A texture that is still drawn leaves the list too, and comes back only through another Add.
    if (!texture || Graphics::IsTextureDrawn(*texture)) return;

    // The pool's entry lets go first, so that its next load fetches the texture anew.
    if (Cache* cache = FindCache(uri)) cache->Clear();
    if (!IsPackageTexture(uri)) return;
    FWDebugUtil::LogNote("AssetPool_Texture Object.Destroy: {0}", uri);
    DestroyNow(texture);
}

bool AssetPool_Texture::TickLazyAtlas() {
    if (!GameGlobal::IsEnableAtlasAutoUnload) mAllWeakAtlas.clear();
    if (mAllWeakAtlas.empty()) return false;
    // If nothing was drawn since the last check, an undrawn atlas proves nothing.
    if (std::exchange(mDrawCallIndex, Graphics::DrawCallCounter()) == Graphics::DrawCallCounter()) return false;

    const size_t before = mAllWeakAtlas.size();
    if (before > mUsingMapCount) {
        UnloadUndrawnAtlases();
    } else {
        std::erase_if(mAllWeakAtlas, [](const Ref<Atlas>& atlas) { return !atlas || atlas->UnloadIfUndrawn(); });
    }
    // Also true when only dead references were removed.
    return mAllWeakAtlas.size() < before;
}

void AssetPool_Texture::UnloadUndrawnAtlases() {
    try {
        // Leaves only atlases with a texture, which the loop below dereferences.
        std::erase_if(mAllWeakAtlas, [](const Ref<Atlas>& atlas) { return !atlas || !atlas->LoadedTexture(); });
        // Gathered first, because OnUnloadLazyAtlas erases from the list that the loop walks.
        std::vector<Ref<Atlas>> undrawn;
        for (const Ref<Atlas>& atlas : mAllWeakAtlas) {
            if (!Graphics::IsTextureDrawn(*atlas->LoadedTexture())) undrawn.push_back(atlas);
        }
        for (const Ref<Atlas>& atlas : undrawn) OnUnloadLazyAtlas(atlas);
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("Tick, LazyAtlas exception {0}", ExceptionText(error));
    }
}

void AssetPool_Texture::OnUnloadLazyAtlas(const Ref<Atlas>& atlas) {
    // `atlas` must not be an element of this list, since the erase would move elements while
    // comparing with it.
    std::erase(mAllWeakAtlas, atlas);
    if (atlas) {
        atlas->UnloadData();
    } else {
        FWDebugUtil::LogError("Faild unload lazy atlas!");
    }
}

}  // namespace veldrane
