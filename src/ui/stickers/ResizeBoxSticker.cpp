/*
 * Turns the measure of its container's StretchedSticker into one size for the widget and the
 * collider, either of which may be absent. Follow runs DoSticker when that sticker has stretched,
 * or at once if it had already started.
 */
#include "ui/stickers/ResizeBoxSticker.h"

#include "platform/render/Collider.h"
#include "platform/widgets/Widget.h"
#include "ui/stickers/StretchedSticker.h"

namespace veldrane {
namespace {

const RegisteredType<ResizeBoxSticker> kResizeBoxStickerType;

// So that no rounding leaves a seam at the edge of the screen.
constexpr float kOverlap = 8;

}  // namespace

void ResizeBoxSticker::Describe(Type<ResizeBoxSticker>& type) {
    type.Base<Sticker>()
        .Field("widgetContainer", &ResizeBoxSticker::widgetContainer)
        .Field("autoResizeBoxCollider", &ResizeBoxSticker::autoResizeBoxCollider)
        .Field("borderPadding", &ResizeBoxSticker::borderPadding);
}

void ResizeBoxSticker::DoSticker() {
    const StretchedSticker* sticker = StretchedSticker::Of(widgetContainer);
    if (!sticker) return;

    // The padding is in the sticker's units and is scaled with them: at scale 1, 1136 by 640 less
    // 16 and 0, plus the overlap, gives 1128 by 648.
    const Vec2 area =
        Vec2(sticker->GetTransform().LocalScale()) * (Vec2(sticker->rawWidth(), sticker->rawHeight()) - borderPadding);
    const Vec2 size = Vec2(RoundToInt(area.x), RoundToInt(area.y)) + kOverlap;

    auto* widget = GetComponent<Widget>();
    if (auto* box = GetComponent<BoxCollider>(); box && autoResizeBoxCollider) {
        box->size = {size, 0};
        // Shifts the box by the pivot: an offset of 0, 0 puts its centre half the size right and
        // up.
        if (widget) box->center = {(0.5f - widget->PivotOffset()) * size, box->center.z};
    }
    if (widget) {
        widget->SetResizeCollider(false);
        widget->SetWidth(TruncateTo(size.x));
        widget->SetHeight(TruncateTo(size.y));
    }
}

}  // namespace veldrane
