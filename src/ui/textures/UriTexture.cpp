/*
 * Works out where a picture is drawn and which part of its texture is sampled, for subclasses that
 * supply the texture through GetTexture. OnFill turns the shown part and the border into texture
 * fractions, while DrawingDimensions gives the corners within the widget. With a fixed aspect,
 * FitAspect narrows the draw region that DrawingDimensions reads, and a subclass has to call it
 * from its update.
 */
#include "ui/textures/UriTexture.h"

#include "platform/render/Material.h"
#include "ui/textures/WdgtShaderMgr.h"

namespace veldrane {
namespace {

Vec2 SizeOf(const Texture& texture) { return {texture.Width(), texture.Height()}; }

}  // namespace

void UriTexture::Describe(Type<UriTexture>& type) {
    type.Base<SpriteBase>()
        .Field("mUri", &UriTexture::mUri)
        .Field("mRectUV", &UriTexture::mRectUV)
        .Field("mBorder", &UriTexture::mBorder)
        .Field("mFixedAspect", &UriTexture::mFixedAspect);
}

void UriTexture::MarkRepaint() {
    RemoveFromPanel();
    MarkAsChanged();
}

void UriTexture::SetUvRect(const Rect& rect) {
    if (std::exchange(mRectUV, rect) != rect) MarkAsChanged();
}

void UriTexture::SetFixedAspect(bool fixed) {
    if (std::exchange(mFixedAspect, fixed) == fixed) return;
    // Drops the margins of an earlier fit. When the aspect is now fixed, the next FitAspect sets
    // new ones.
    SetDrawRegion({0, 0, 1, 1});
    MarkAsChanged();
    SetTicking(true);
}

void UriTexture::SetBorder(const Vec4& border) {
    if (NearlyEqual(mBorder, border)) return;
    mBorder = border;
    MarkAsChanged();
}

Texture* UriTexture::MainTexture() {
    if (Texture* picture = GetTexture()) return picture;
    return mMaterial ? mMaterial->MainTexture() : nullptr;
}

Shader* UriTexture::GetShader() {
    if (mMaterial) return &mMaterial->GetShader();
    // Loaded at first need and kept; a load that gave nothing is tried again at the next call.
    if (!mShader) mShader = WdgtShaderMgr::Load(Shader::kPlain, false);
    return mShader.Get();
}

bool UriTexture::PremultipliedAlpha() {
    return mMaterial && mMaterial->GetShader().Kind() == ShaderKind::Premultiplied;
}

bool UriTexture::IsStretched() const {
    return GetSpriteType() == SpriteType::Simple || GetSpriteType() == SpriteType::Filled;
}

void UriTexture::MakePixelPerfect() {
    SpriteBase::MakePixelPerfect();
    if (GetSpriteType() == SpriteType::Tiled) return;
    const Texture* texture = MainTexture();
    // A sliced picture with a border is meant to be drawn at other sizes, so it keeps the one it
    // has.
    if (texture && (IsStretched() || !HasBorder())) {
        SetNativeSize(RoundUpToEven(texture->Width()), RoundUpToEven(texture->Height()));
    }
}

Vec4 UriTexture::DrawingDimensions() const {
    const Vec4 edges = LocalEdges();
    Vec2 low(edges.x, edges.y);
    Vec2 high(edges.z, edges.w);

    // Asking for the picture may load it, which is no change that a caller can see.
    const Texture* texture = const_cast<UriTexture*>(this)->MainTexture();
    if (texture && IsStretched()) {
        const Vec2 sparePixels(texture->Width() % 2, texture->Height() % 2);
        // One texture pixel in widget units: a picture 25 wide on a widget from -50 to 50 has a
        // pad of 4 and ends at 46. Flipped, it starts at -46 instead.
        const Vec2 pad = sparePixels * (high - low) / SizeOf(*texture);
        const Vec2 flipped(FlipsHorizontally(), FlipsVertically());
        low += pad * flipped;
        high -= pad * (1.0f - flipped);
    }

    const Vec2 border = mFixedAspect ? Vec2(0) : Vec2(mBorder.x + mBorder.z, mBorder.y + mBorder.w);
    const Vec4& region = DrawRegion();
    // The border is left out of the interpolation, so it keeps its room however narrow the region.
    // With a width of 100, borders of 20 in total and a region from 0.25 to 0.75, the picture runs
    // from 20 to 80.
    return {Lerp(low.x, high.x - border.x, region.x), Lerp(low.y, high.y - border.y, region.y),
            Lerp(low.x + border.x, high.x, region.z), Lerp(low.y + border.y, high.y, region.w)};
}

void UriTexture::FitAspect() {
    const Texture* texture = mFixedAspect ? MainTexture() : nullptr;
    // A zero side would end up as a divisor below.
    if (!texture || Width() == 0 || Height() == 0) return;

    const Vec2 picture(RoundUpToEven(texture->Width()), RoundUpToEven(texture->Height()));
    const Vec2 size(Width(), Height());
    const float ratio = picture.x / picture.y;
    // A widget wider than the picture gets margins left and right, otherwise above and below. A
    // 200 by 100 picture leaves a sixth of the width on either side of a 300 by 100 widget, and a
    // quarter of the height above and below in one of 200 by 200.
    if (ratio < size.x / size.y) {
        const float margin = (size.x - ratio * size.y) / size.x / 2;
        SetDrawRegion({margin, 0, 1 - margin, 1});
    } else {
        const float margin = (size.y - size.x / ratio) / size.y / 2;
        SetDrawRegion({0, margin, 1, 1 - margin});
    }
}

void UriTexture::OnSizeChanged() {
    if (mFixedAspect) SetTicking(true);
}

Rect UriTexture::ToUv(const Rect& pixels, const Vec2& size) const {
    return {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

void UriTexture::OnFill(WidgetGeometry& geometry) {
    const Texture* texture = MainTexture();
    if (!texture) return;

    const Vec2 size = SizeOf(*texture);
    const Rect outer{mRectUV.x * size.x, mRectUV.y * size.y, mRectUV.width * size.x, mRectUV.height * size.y};
    // Borders are in pixels, so the inset is made before the change to fractions. On a 200 by 100
    // texture shown whole, borders of 10 give an inner part at 0.05, 0.1 that measures 0.9 by 0.8.
    const Rect inner{outer.x + mBorder.x, outer.y + mBorder.y, outer.width - mBorder.x - mBorder.z,
                     outer.height - mBorder.y - mBorder.w};
    FillPicture(geometry, ToUv(outer, size), ToUv(inner, size));
}

}  // namespace veldrane
