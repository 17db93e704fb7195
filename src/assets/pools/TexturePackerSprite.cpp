/*
 * Copies an atlas's sprites into a list on first use and finds them by name through a map from
 * name to list position. Callers get the list itself and may change it, so the map can lag behind;
 * a lookup checks its hit against the list and rebuilds the map when the two disagree. The
 * searches by prefix or by words walk the list and leave the map alone.
 */
#include "assets/pools/TexturePackerSprite.h"

#include "platform/core/Random.h"
#include "platform/core/Text.h"

#include <algorithm>

namespace veldrane {
namespace {

const RegisteredType<TexturePackerSprite> kTexturePackerSpriteType;

std::string_view NameOf(const AssetRef<Sprite>& sprite) { return sprite ? sprite->Name() : std::string_view(); }

}  // namespace

void TexturePackerSprite::Describe(Type<TexturePackerSprite>& type) {
    type.Base<Component>().Field("atlas", &TexturePackerSprite::atlas);
}

// The flag is set only once there is an atlas, so an early call gives an empty list and a later
// one still fills it. After that, another atlas does not refill the list.
std::vector<AssetRef<Sprite>>& TexturePackerSprite::spriteList() {
    if (atlas && !std::exchange(mIsFilled, true)) {
        for (const AtlasSprite& area : atlas->Sprites()) mSprites.emplace_back(atlas->GetSprite(area.name));
    }
    return mSprites;
}

// Where two sprites share a name, the later position wins. Null sprites are filed under the empty
// name, which GetSprite refuses before it looks.
void TexturePackerSprite::MarkSpriteListAsChanged() {
    mSpriteIndices.clear();
    for (size_t i = 0; i < spriteList().size(); ++i) mSpriteIndices[std::string(NameOf(mSprites[i]))] = i;
}

void TexturePackerSprite::SortAlphabetically() {
    const auto comesFirst = [](std::string_view a, std::string_view b) { return CompareAlphabetically(a, b) < 0; };
    std::ranges::sort(spriteList(), comesFirst, NameOf);
    MarkSpriteListAsChanged();
}

Sprite* TexturePackerSprite::GetSprite(std::string_view name) {
    if (name.empty()) return nullptr;
    const auto known = mSpriteIndices.find(name);
    // If the map has a name at 0 and a sort has moved it to 3, the name found at 0 differs and the
    // search falls through to the list.
    if (known != mSpriteIndices.end() && known->second < mSprites.size() && NameOf(mSprites[known->second]) == name) {
        return mSprites[known->second].Get();
    }
    // The index is trusted only where it agrees with the list.
    if (std::ranges::count(spriteList(), name, NameOf) == 0) return nullptr;
    // The count above proved that the name is in the list, so the find after this rebuild cannot
    // miss.
    MarkSpriteListAsChanged();
    return mSprites[mSpriteIndices.find(name)->second].Get();
}

std::optional<std::string> TexturePackerSprite::GetRandomSprite(std::string_view startsWith) {
    // An empty prefix finds no sprite here, and since each name starts with it, the choice is then
    // among all named sprites.
    if (GetSprite(startsWith)) return std::string(startsWith);
    std::vector<std::string> names = GetListOfSprites();
    std::erase_if(names, [startsWith](const std::string& name) { return !name.starts_with(startsWith); });
    if (names.empty()) return std::nullopt;
    return At(names, Random::Range(0, static_cast<int>(names.size())));
}

// Words may stand in any order: "red juice" finds "Juice_Red_01". An exact match discards what was
// gathered before it and is returned alone. An empty match gives all named sprites.
std::vector<std::string> TexturePackerSprite::GetListOfSprites(std::string_view match) {
    const std::string lowerMatch = ToLower(match);
    const std::vector<std::string_view> words = Split(lowerMatch, ' ');
    std::vector<std::string> names;
    for (const AssetRef<Sprite>& sprite : spriteList()) {
        const std::string lowerName = ToLower(NameOf(sprite));
        if (lowerName.empty()) continue;
        if (lowerName == lowerMatch) return {sprite->Name()};
        const auto isInName = [&](std::string_view word) { return lowerName.find(word) != std::string::npos; };
        if (std::ranges::all_of(words, isInName)) names.push_back(sprite->Name());
    }
    return names;
}

}  // namespace veldrane
