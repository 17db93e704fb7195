// A list of sprites cut from one texture, found by name. It sits on the templates under "addons/atlas/", which
// AssetPoolSprite loads: `"TexturePackerSprite": {"atlas": "addons/atlas/JUICES-sheet"}`.
#pragma once

#include "platform/core/StringMap.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace veldrane {

class TexturePackerSprite final : public Component {
public:
    static void Describe(Type<TexturePackerSprite>& type);

    Texture* spriteTexture() const { return atlas ? atlas->GetTexture() : nullptr; }
    // The atlas's sprites, from the first use on. The list may be changed.
    std::vector<AssetRef<Sprite>>& spriteList();

    // Null when there is none.
    Sprite* GetSprite(std::string_view name);
    // `startsWith` itself when a sprite has that name, else the name of any sprite that begins with it.
    std::optional<std::string> GetRandomSprite(std::string_view startsWith);
    // The one name that equals `match` whatever the case, or else those that hold each of its words.
    std::vector<std::string> GetListOfSprites(std::string_view match = {});

    void MarkSpriteListAsChanged();
    void SortAlphabetically();

    AssetRef<Atlas> atlas;

private:
    std::vector<AssetRef<Sprite>> mSprites;
    bool mIsFilled = false;
    StringMap<size_t> mSpriteIndices;
};

}  // namespace veldrane
