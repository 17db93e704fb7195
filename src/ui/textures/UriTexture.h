// What the widgets that name their picture by a uri share: the part of it that is shown, its border, its proportions
// and its shader. A subclass says where the picture comes from.
#pragma once

#include "platform/widgets/SpriteBase.h"

namespace veldrane {

class UriTexture : public SpriteBase {
public:
    static void Describe(Type<UriTexture>& type);

    // The picture itself, or null.
    virtual Texture* GetTexture() = 0;
    // Has the panel rebuild the widget with whatever picture it has now.
    virtual void MarkRepaint();

    // In fractions of the texture.
    const Rect& uvRect() const { return mRectUV; }
    void SetUvRect(const Rect& rect);
    // Narrows the draw region so that the picture keeps its proportions.
    bool fixedAspect() const { return mFixedAspect; }
    void SetFixedAspect(bool fixed);

    // The picture, or else the material's.
    Texture* MainTexture() override;
    Shader* GetShader() override;
    Vec4 Border() const override { return mBorder; }
    void SetBorder(const Vec4& border) override;
    // An odd side counts as the next even one, whose spare pixel stays empty.
    void MakePixelPerfect() override;
    Vec4 DrawingDimensions() const override;

protected:
    UriTexture() = default;

    // The step of an update that keeps the proportions. The widget ticks again when its size changes.
    void FitAspect();
    // From pixels to fractions of a texture of that size.
    virtual Rect ToUv(const Rect& pixels, const Vec2& size) const;

    void OnFill(WidgetGeometry& geometry) override;
    void OnSizeChanged() override;
    bool PremultipliedAlpha() override;

    std::string mUri;

private:
    bool IsStretched() const;

    Rect mRectUV{0, 0, 1, 1};
    Vec4 mBorder{0};
    bool mFixedAspect = false;
};

}  // namespace veldrane
