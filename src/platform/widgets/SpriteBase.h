// The base of every widget that shows a picture: stretched, sliced, tiled or partly filled, and flipped. A subclass
// gives the texture and calls FillPicture from its OnFill.
#pragma once

#include "platform/widgets/Widget.h"

namespace veldrane {

enum class SpriteType { Simple, Sliced, Tiled, Filled };
enum class Flip { None, Horizontal, Vertical, Both };
// Horizontal fills from the left, Vertical from the bottom, Radial clockwise from the top.
enum class FillDirection { Horizontal, Vertical, Radial };

void Describe(EnumType<SpriteType>& type);
void Describe(EnumType<Flip>& type);
void Describe(EnumType<FillDirection>& type);

class SpriteBase : public Widget {
public:
    static void Describe(Type<SpriteBase>& type);

    SpriteType GetSpriteType() const { return mSpriteType; }
    Flip GetFlip() const { return mFlip; }
    void SetFlip(Flip flip);
    bool FlipsHorizontally() const { return mFlip == Flip::Horizontal || mFlip == Flip::Both; }
    bool FlipsVertically() const { return mFlip == Flip::Vertical || mFlip == Flip::Both; }

    FillDirection GetFillDirection() const { return mFillDirection; }
    void SetFillDirection(FillDirection direction);
    float FillAmount() const { return mFillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    // Fills from the other end, or anticlockwise.
    void SetInvertFill(bool invert);

    // Left, bottom, right and top, in pixels of the picture.
    virtual Vec4 Border() const { return Vec4(0); }
    virtual void SetBorder(const Vec4& /*border*/) {}
    bool HasBorder() const { return Border() != Vec4(0); }

    // A border keeps its size when the draw region narrows.
    Vec4 DrawingDimensions() const override;
    // A tiled picture, and a sliced one with a border, keep the size that they have.
    void MakePixelPerfect() override;

    // May change the vertices that FillPicture has just added, from `firstVertex` on.
    std::function<void(Widget& widget, size_t firstVertex, WidgetGeometry& geometry)> onPostFill;

protected:
    SpriteBase() = default;

    // The picture and its part inside the border, in fractions of the texture from its bottom left. Ends with
    // onPostFill.
    void FillPicture(WidgetGeometry& geometry, const Rect& outerUv, const Rect& innerUv);
    // The same, with the inner part found from Border.
    void FillPicture(WidgetGeometry& geometry, const Rect& outerUv);

    // In pixels, for MakePixelPerfect and for a template that gives no size. None leaves the size alone.
    virtual std::optional<Vec2> PictureSize() { return std::nullopt; }
    void ChooseDefaultSize(bool hasWidth, bool hasHeight) override;

private:
    SpriteType mSpriteType = SpriteType::Simple;
    Flip mFlip = Flip::None;
    FillDirection mFillDirection = FillDirection::Horizontal;
    float mFillAmount = 1;
    // Degrees clockwise from the top where a radial fill begins, and how far a full one reaches.
    float mFillStart = 0;
    float mFillSweep = 360;
    bool mInvertFill = false;
};

}  // namespace veldrane
