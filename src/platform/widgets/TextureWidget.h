// A widget that shows a whole texture, or a rectangle of it.
#pragma once

#include "platform/widgets/SpriteBase.h"

namespace veldrane {

class TextureWidget final : public SpriteBase {
public:
    static void Describe(Type<TextureWidget>& type);

    // Its own, or else its material's.
    Texture* MainTexture() override;
    void SetTexture(Texture* texture);
    // In fractions of the texture, from its bottom left.
    const Rect& UvRect() const { return mUvRect; }
    void SetUvRect(const Rect& rect);

    Vec4 Border() const override { return mBorder; }
    void SetBorder(const Vec4& border) override;

protected:
    void OnFill(WidgetGeometry& geometry) override;
    std::optional<Vec2> PictureSize() override;

private:
    AssetRef<Texture> mTexture;
    Rect mUvRect{0, 0, 1, 1};
    Vec4 mBorder{0};
};

}  // namespace veldrane
