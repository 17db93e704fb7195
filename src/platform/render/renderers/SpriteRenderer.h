// Draws one picture of an atlas around its object's origin.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/render/renderers/Renderer.h"

namespace veldrane {

class SpriteRenderer final : public Renderer {
public:
    static void Describe(Type<SpriteRenderer>& type);
    void Validate() const override { Atlas::CheckSprite(mAtlas.Get(), mSprite); }

    // With no sprite, or an unknown name, it draws the material's picture if there is one, and else nothing.
    Sprite* GetSprite() const;
    void SetSprite(const Sprite* sprite);
    void SetSprite(Atlas* atlas, std::string_view name);
    Atlas* GetAtlas() const { return mAtlas.Get(); }
    const std::string& SpriteName() const { return mSprite; }

    float pixelsPerUnit = Sprite::kPixelsPerUnit;
    // The point of the picture, from 0 to 1, that lies at the origin.
    Vec2 pivot{0.5f};
    bool flipX = false;
    bool flipY = false;

private:
    void Fill(std::vector<Vertex>& vertices, DrawItem& item, ViewCull& views) override;

    AssetRef<Atlas> mAtlas;
    std::string mSprite;
    // Where the atlas's list held the sprite the last time it was drawn.
    size_t mSpriteHint = 0;
};

}  // namespace veldrane
