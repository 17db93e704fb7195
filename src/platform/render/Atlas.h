// Named pictures cut from one texture, for widgets and renderers alike. The packer writes it.
#pragma once

#include "platform/core/Hook.h"
#include "platform/render/Material.h"

namespace veldrane {

class Sprite;

// In pixels from the top left of the texture.
struct AtlasSprite {
    static void Describe(Type<AtlasSprite>& type);

    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    // Left, bottom, right, top.
    std::array<int, 4> border{};

    bool HasBorder() const { return border != std::array<int, 4>{}; }
};

class Atlas final : public Asset {
public:
    static void Describe(Type<Atlas>& type);

    Atlas() = default;
    Atlas(AssetRef<Texture> texture, std::vector<AtlasSprite> sprites, bool lazy = false);
    void OnLoaded() override;

    // In name order. The list never changes, so its entries last as long as the atlas.
    std::span<const AtlasSprite> Sprites() const { return mSprites; }
    std::span<const AtlasSprite> SpritesWithPrefix(std::string_view prefix) const;
    // Null when there is none.
    const AtlasSprite* Find(std::string_view name) const;
    // The same, for a caller that asks for one name frame after frame, so that a frame does not search the list for
    // every picture: `hint` is where it was found the last time, which is tried first and kept up to date.
    const AtlasSprite* Find(std::string_view name, size_t& hint) const;
    // For a component's Validate: throws unless the name is empty or one of that atlas's sprites.
    static void CheckSprite(const Atlas* atlas, std::string_view name);
    // In texture coordinates, which start at the bottom left.
    Rect UvRect(const AtlasSprite& sprite) const;
    // The same picture as an asset for a SpriteRenderer; null when there is none.
    Sprite* GetSprite(std::string_view name);

    // Both count as a use: they bring back a lazy atlas's data and call the hook.
    Material& GetMaterial();
    Texture* GetTexture();

    // A lazy atlas gives up its texture's memory while nothing shows it.
    bool IsLazy() const { return mLazy; }
    // Null from UnloadData to the next use.
    Texture* LoadedTexture() const { return mLoaded ? mTexture.Get() : nullptr; }
    // False, and nothing happens, while the texture is drawn.
    bool UnloadIfUndrawn();
    void UnloadData();
    // Hands each atlas that is used to the texture pool, which unloads the lazy ones that nothing shows.
    static inline Hook<void(Atlas&)> onUse{"Atlas::onUse"};

private:
    AssetRef<Texture> mTexture;
    bool mLazy = false;
    std::vector<AtlasSprite> mSprites;

    bool mLoaded = true;
    Vec2 mTexelSize{0};
    AssetRef<Material> mMaterial;
    // Weak, because each holds the atlas.
    std::vector<Ref<Sprite>> mSpriteAssets;
};

}  // namespace veldrane
