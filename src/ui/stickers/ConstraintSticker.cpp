/*
 * Lays a scroll view out between two markers. DoSticker reads the markers, centres the optional
 * TopSticker between them and passes their spans on as width and height. SetConstraintScroll then
 * places drag area, bar and content by the constraint's family, sets the clipping, and finally has
 * the view take its new base position and check its limits. That order matters, since each of
 * these last steps builds on the one before.
 */
#include "ui/stickers/ConstraintSticker.h"

#include "platform/render/Collider.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Widget.h"
#include "ui/scroll/K7SVSettings.h"
#include "ui/scroll/K7UIScrollView.h"

namespace veldrane {
namespace {

const RegisteredType<ConstraintSticker> kConstraintStickerType;

using Constraint = ConstraintSticker::Constraint;

// Masking gives the family: 0x102 becomes 2, Vertical, and 0x10001 becomes 1, Horizontal. The
// higher bits only tell the variants apart.
constexpr int kFamilyBits = 0xf;
// The drag area is this much wider than the view, across the scrolling axis.
constexpr float kDragMargin = 20;
constexpr int kBarThickness = 2;

void SizeDragArea(const K7SVSettings& settings, const Vec2& size) {
    if (settings.dragInst) settings.dragInst->size = {size, 0};
}

// The bar is as long as the view, so that content which is shorter still rests against the view's start.
void PlaceBar(const K7SVSettings& settings, const Vec2& position, int width, int height) {
    if (!settings.TabBarIn) return;
    settings.TabBarIn->GetTransform().SetLocalPosition({position, 0});
    settings.TabBarIn->SetSize(width, height);
}

void FitHorizontal(const K7SVSettings& settings, const Vec2& size, float spacing, Constraint constraint) {
    // How far the first item's centre lies from the view's centre when the item touches the edge.
    // For a width of 1000 and items of 210 it is 395, which puts the content at x -395 and the bar
    // at -105.
    const float toFirstItem = std::floor((size.x - spacing) / 2);
    SizeDragArea(settings, size + Vec2(0, kDragMargin));
    PlaceBar(settings, {-std::floor(size.x / 2 - toFirstItem), 0}, TruncateTo(size.x), kBarThickness);
    settings.tabGo->SetLocalPosition({constraint == Constraint::HorizontalCenter ? 0 : -toFirstItem, 0, 0});
}

void FitVertical(const K7SVSettings& settings, const Vec2& size, float spacing, Constraint constraint, float softness) {
    const float toFirstItem = std::floor((size.y - spacing) / 2);
    SizeDragArea(settings, size + Vec2(kDragMargin, 0));
    // The bar is raised by the soft edge and its own thickness. With a height of 1000, items of
    // 210 and a softness of 10 this is 10 + 2 + 500 - 395 = 117.
    const float barY = std::ceil(softness + kBarThickness + size.y / 2 - toFirstItem);
    PlaceBar(settings, {0, barY}, kBarThickness, TruncateTo(size.y));

    // The first item goes to the top, or to the bottom for VerticalBottom, so 395 or -395 in that
    // example.
    const float contentY = constraint == Constraint::VerticalBottom ? -toFirstItem : toFirstItem;
    settings.tabGo->SetLocalPosition({0, constraint == Constraint::VerticalCenter ? 0 : contentY, 0});
}

}  // namespace

void Describe(EnumType<Constraint>& type) {
    type.Value("None", Constraint::None)
        .Value("Horizontal", Constraint::Horizontal)
        .Value("Vertical", Constraint::Vertical)
        .Value("Map", Constraint::Map)
        .Value("VerticalBottom", Constraint::VerticalBottom)
        .Value("HorizontalCenter", Constraint::HorizontalCenter)
        .Value("VerticalCenter", Constraint::VerticalCenter);
}

void ConstraintSticker::Describe(Type<ConstraintSticker>& type) {
    type.Base<Sticker>()
        .Field("kTopPosition", &ConstraintSticker::kTopPosition)
        .Field("kBottomPosition", &ConstraintSticker::kBottomPosition)
        .Field("spacing", &ConstraintSticker::spacing)
        .Field("kConstraint", &ConstraintSticker::kConstraint)
        .Field("widgetContainer", &ConstraintSticker::widgetContainer);
}

void ConstraintSticker::DoSticker() {
    const auto* settings = GetComponent<K7SVSettings>();
    if (!settings) return;

    const Vec3 top = Locate(*kTopPosition);
    const Vec3 bottom = Locate(*kBottomPosition);
    // Rounded down to keep whole pixels: a midpoint of 0.5 becomes 0.
    if (settings->TopSticker) settings->TopSticker->SetLocalPosition({glm::floor(Vec2(top + bottom) / 2.0f), 0});
    SetConstraintScroll(Span(top.x, bottom.x), Span(top.y, bottom.y), kConstraint);
    // The markers are hidden only after their places have been read, and even when no view was
    // found to fit.
    kTopPosition->SetActive(false);
    kBottomPosition->SetActive(false);
}

void ConstraintSticker::SetConstraintScroll(int width, int height, Constraint constraint) {
    const auto* settings = GetComponent<K7SVSettings>();
    K7UIScrollView* view = settings ? settings->FindView() : nullptr;
    if (!view) return;

    auto& panel = view->GetGameObject().RequireComponent<Panel>();
    const Vec2 size(width, height);
    const auto itemSize = static_cast<float>(spacing);
    switch (static_cast<Constraint>(static_cast<int>(constraint) & kFamilyBits)) {
        case Constraint::Horizontal: FitHorizontal(*settings, size, itemSize, constraint); break;
        case Constraint::Vertical: FitVertical(*settings, size, itemSize, constraint, panel.ClipSoftness().y); break;
        // Content and bar stay where they are, but the clipping below still applies.
        case Constraint::Map: SizeDragArea(*settings, size + Vec2(0, kDragMargin)); break;
        // None and unknown families leave clipping and base position untouched.
        default: return;
    }
    // Centred on the panel's origin, which the offsets from the centre above rely on.
    panel.SetBaseClipRegion({0, 0, size});
    // Has to follow the placing of the content, or the base position would be the old one.
    view->SaveBasePosition();
    // The content has just been moved, so what the view measured before no longer holds.
    view->InvalidateBounds();
    // Comes last because it compares the content's new place with the new clipping.
    view->RestrictWithinBounds(false);
}

}  // namespace veldrane
