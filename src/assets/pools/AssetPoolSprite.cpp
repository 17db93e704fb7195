/*
 * Finds a sprite by the name of its list and its own name, loading the list when it is first asked
 * for. Each lookup stamps the list's entry with the time, and a routine later erases entries that
 * have gone unused for too long. The entry holds the reference to the loaded object, so erasing it
 * is what lets go of the list.
 */
#include "assets/pools/AssetPoolSprite.h"

#include "assets/AssetBundleManager.h"
#include "assets/pools/TexturePackerSprite.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace veldrane {
namespace {

const RegisteredType<AssetPoolSprite> kAssetPoolSpriteType;

// How long an unused list is kept, in milliseconds.
constexpr uint32_t mFramesLifeCache = 200'000;
// Each wake drops one list at most, so three that fall idle together take three wakes to go.
constexpr WaitForSeconds kSweepInterval{33};

}  // namespace

void AssetPoolSprite::Describe(Type<AssetPoolSprite>& type) { type.Base<Behaviour>(); }

void AssetPoolSprite::Init() {
    if (mInstance) return;
    mInstance = GameObject::Create("AssetPoolSprite").AddComponent<AssetPoolSprite>();
    mInstance->StartRoutine(mInstance->CheckIdle());
}

Sprite* AssetPoolSprite::GetSprite(std::string_view file, std::string_view spriteName) {
    if (!mInstance) return nullptr;
    if (TexturePackerSprite* atlas = mInstance->GetAtlas(file)) return atlas->GetSprite(spriteName);
    FWDebugUtil::LogWarning("GetAtlas[{0}] is not found!", file);
    FWDebugUtil::LogWarning("GetAtlas[{0}] try sprite {1} is not found!", file, spriteName);
    return nullptr;
}

TexturePackerSprite* AssetPoolSprite::GetAtlas(std::string_view file) {
    const auto known = std::ranges::find(mTPSpritesDic, file, &TPSpriteData::file);
    TPSpriteData& entry =
        known != mTPSpritesDic.end() ? *known : mTPSpritesDic.emplace_back(TPSpriteData{std::string(file)});
    entry.mTick = Clock::TickCount();
    // Also true when the list was destroyed or its last load failed. A failed name keeps its
    // entry, so the next call tries to load it again.
    if (!entry.mSprites) {
        entry.mGameObject = Orlin::AssetBundleManager::Load<GameObject>("addons/atlas/" + entry.file);
        if (entry.mGameObject) entry.mSprites = entry.mGameObject->GetComponent<TexturePackerSprite>();
    }
    return entry.mSprites.Get();
}

Routine AssetPoolSprite::CheckIdle() {
    while (true) {
        co_yield kSweepInterval;
        DoUpdateQueue();
    }
}

void AssetPoolSprite::DoUpdateQueue() {
    const auto idle = std::ranges::find_if(mTPSpritesDic, [now = Clock::TickCount()](const TPSpriteData& entry) {
        // Entries without a list are passed over, as they have nothing to release.
        return entry.mSprites && now - entry.mTick > mFramesLifeCache;
    });
    if (idle != mTPSpritesDic.end()) mTPSpritesDic.erase(idle);
}

}  // namespace veldrane
