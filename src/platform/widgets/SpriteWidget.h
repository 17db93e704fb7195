// A widget that shows one sprite of an atlas. An empty or unknown name draws nothing.
#pragma once

#include "platform/widgets/SpriteBase.h"

namespace veldrane {

class Atlas;
struct AtlasSprite;

class SpriteWidget final : public SpriteBase {
public:
    static void Describe(Type<SpriteWidget>& type);

    Atlas* GetAtlas() const;
    void SetAtlas(Atlas* atlas);
    const std::string& SpriteName() const { return mSpriteName; }
    // The size stays; MakePixelPerfect takes the new sprite's.
    void SetSpriteName(std::string_view name);
    // Whether the atlas has a sprite of that name.
    bool HasSprite() const;

    Vec4 Border() const override;
    Texture* MainTexture() override;
    void Validate() const override;

protected:
    void OnFill(WidgetGeometry& geometry) override;
    std::optional<Vec2> PictureSize() override;

private:
    const AtlasSprite* FindSprite() const;

    AssetRef<Atlas> mAtlas;
    std::string mSpriteName;
};

}  // namespace veldrane
