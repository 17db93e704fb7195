/*
 * Draws a single quad from a sprite looked up by name in an atlas at each Fill, falling back to
 * the material's picture. Only the atlas and the name are stored, so GetSprite asks the atlas
 * anew.
 */
#include "platform/render/renderers/SpriteRenderer.h"

namespace veldrane {
namespace {

const RegisteredType<SpriteRenderer> kSpriteRendererType;

}  // namespace

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Base<Renderer>()
        .Engine()
        .Field("atlas", &SpriteRenderer::mAtlas)
        .Field("sprite", &SpriteRenderer::mSprite)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

Sprite* SpriteRenderer::GetSprite() const { return mAtlas ? mAtlas->GetSprite(mSprite) : nullptr; }

void SpriteRenderer::SetSprite(const Sprite* sprite) {
    SetSprite(sprite ? sprite->GetAtlas() : nullptr, sprite ? sprite->Name() : std::string_view());
}

void SpriteRenderer::SetSprite(Atlas* atlas, std::string_view name) {
    mAtlas = atlas;
    mSprite = name;
}

void SpriteRenderer::Fill(std::vector<Vertex>& vertices, DrawItem& item, ViewCull& views) {
    const Picture picture = PictureOf(mAtlas.Get(), mAtlas ? mAtlas->Find(mSprite, mSpriteHint) : nullptr);
    // The negated test turns away NaN as well as zero and negative scales, before the division
    // below.
    if (!picture.texture || !(pixelsPerUnit > 0)) return;
    item.texture = picture.texture;

    // A flip makes the size negative, which mirrors the quad about the pivot. Unflipped, a size of
    // 1 by 2 with its pivot at (0, 0) has its centre at (0.5, 1).
    const Vec2 size = picture.Size() / pixelsPerUnit * Vec2(flipX ? -1 : 1, flipY ? -1 : 1);
    const Vec2 center = (0.5f - pivot) * size;
    views.Aim(item);
    // The half size must be positive here, whatever the flips.
    if (views.Misses(center, glm::abs(size) / 2.0f)) return;
    AddQuad(vertices, Vec3(center, 0), {size.x / 2, 0, 0}, {0, size.y / 2, 0}, picture.uv, Color32::From(Tint()));
}

}  // namespace veldrane
