/*
 * Shows one sprite that is found in the atlas by name. The name is looked up again at each use, so
 * border, size and picture follow the atlas and nothing found is kept. A setter that gets a new
 * value marks the widget as changed, and the fill that follows passes the sprite's rectangle to
 * FillPicture.
 */
#include "platform/widgets/SpriteWidget.h"

#include "platform/render/Atlas.h"

namespace veldrane {
namespace {

const RegisteredType<SpriteWidget> kSpriteWidgetType;

}  // namespace

void SpriteWidget::Describe(Type<SpriteWidget>& type) {
    type.Base<SpriteBase>().Field("atlas", &SpriteWidget::mAtlas).Field("sprite", &SpriteWidget::mSpriteName);
}

Atlas* SpriteWidget::GetAtlas() const { return mAtlas.Get(); }

void SpriteWidget::SetAtlas(Atlas* atlas) {
    if (mAtlas == atlas) return;
    mAtlas = atlas;
    MarkAsChanged();
}

void SpriteWidget::SetSpriteName(std::string_view name) {
    if (mSpriteName == name) return;
    mSpriteName = name;
    MarkAsChanged();
}

const AtlasSprite* SpriteWidget::FindSprite() const { return mAtlas ? mAtlas->Find(mSpriteName) : nullptr; }

bool SpriteWidget::HasSprite() const { return FindSprite() != nullptr; }

Vec4 SpriteWidget::Border() const {
    const AtlasSprite* sprite = FindSprite();
    return sprite ? Vec4(sprite->border[0], sprite->border[1], sprite->border[2], sprite->border[3]) : Vec4(0);
}

Texture* SpriteWidget::MainTexture() { return mAtlas ? mAtlas->GetTexture() : nullptr; }

std::optional<Vec2> SpriteWidget::PictureSize() {
    const AtlasSprite* sprite = FindSprite();
    return sprite ? std::optional(Vec2(sprite->width, sprite->height)) : std::nullopt;
}

void SpriteWidget::OnFill(WidgetGeometry& geometry) {
    // FindSprite gives null without an atlas, so mAtlas can be used here unchecked. Without a
    // sprite no vertices are added.
    if (const AtlasSprite* sprite = FindSprite()) FillPicture(geometry, mAtlas->UvRect(*sprite));
}

void SpriteWidget::Validate() const { Atlas::CheckSprite(mAtlas.Get(), mSpriteName); }

}  // namespace veldrane
