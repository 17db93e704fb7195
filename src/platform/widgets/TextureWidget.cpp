/*
 * Shows the part of a texture that mUvRect selects, with a border that is stored here and not read
 * from an atlas. The setters mark the widget as changed when the value differs, and the next fill
 * hands the rectangle to FillPicture.
 */
#include "platform/widgets/TextureWidget.h"

#include "platform/render/Texture.h"

namespace veldrane {
namespace {

const RegisteredType<TextureWidget> kTextureWidgetType;

}  // namespace

void TextureWidget::Describe(Type<TextureWidget>& type) {
    type.Base<SpriteBase>()
        .Field("texture", &TextureWidget::mTexture)
        .Field("uvRect", &TextureWidget::mUvRect)
        .Field("border", &TextureWidget::mBorder);
}

Texture* TextureWidget::MainTexture() { return mTexture ? mTexture.Get() : SpriteBase::MainTexture(); }

void TextureWidget::SetTexture(Texture* texture) {
    if (mTexture == texture) return;
    mTexture = texture;
    MarkAsChanged();
}

void TextureWidget::SetUvRect(const Rect& rect) {
    if (std::exchange(mUvRect, rect) != rect) MarkAsChanged();
}

void TextureWidget::SetBorder(const Vec4& border) {
    if (std::exchange(mBorder, border) != border) MarkAsChanged();
}

std::optional<Vec2> TextureWidget::PictureSize() {
    const Texture* texture = MainTexture();
    if (!texture) return std::nullopt;
    // A rectangle may have a negative side, but a size may not: a width of -0.5 on a texture 256
    // pixels wide gives 128.
    return glm::abs(Vec2(texture->Width() * mUvRect.width, texture->Height() * mUvRect.height));
}

void TextureWidget::OnFill(WidgetGeometry& geometry) { FillPicture(geometry, mUvRect); }

}  // namespace veldrane
