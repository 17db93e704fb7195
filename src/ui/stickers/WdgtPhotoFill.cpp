/*
 * Reads two markers in the object's own space, resets the widget to its picture's size and then
 * widens or heightens it to span them. It runs after the stretched callbacks, since those may move
 * the markers.
 */
#include "ui/stickers/WdgtPhotoFill.h"

#include "platform/widgets/Widget.h"
#include "ui/stickers/StretchedSticker.h"

namespace veldrane {
namespace {

const RegisteredType<WdgtPhotoFill> kWdgtPhotoFillType;

}  // namespace

void Describe(EnumType<WdgtPhotoFill::Scaling>& type) {
    using enum WdgtPhotoFill::Scaling;
    type.Value("None", None).Value("Landscape", Landscape).Value("Portrait", Portrait);
}

void WdgtPhotoFill::Describe(Type<WdgtPhotoFill>& type) {
    type.Base<Sticker>()
        .Field("topPosition", &WdgtPhotoFill::topPosition)
        .Field("bottomPosition", &WdgtPhotoFill::bottomPosition)
        .Field("Container", &WdgtPhotoFill::Container)
        .Field("scalingInt", &WdgtPhotoFill::scalingInt);
}

void WdgtPhotoFill::DoSticker() {
    auto* widget = GetComponent<Widget>();
    if (!widget || !StretchedSticker::Of(Container)) return;

    // Both markers are read before the widget is resized, so the new size cannot affect the
    // distance.
    const Vec3 top = Locate(*topPosition);
    const Vec3 bottom = Locate(*bottomPosition);
    widget->SetAspectSource(AspectSource::Free);
    widget->MakePixelPerfect();
    if (scalingInt == Scaling::Landscape) {
        // Markers at -400.5 and 400.5 are 801 apart, which becomes 802: a picture 640 wide grows
        // to 802, and one 1000 wide keeps its width.
        widget->SetWidth(std::max(widget->Width(), RoundUpToEven(Span(top.x, bottom.x))));
    } else if (scalingInt == Scaling::Portrait) {
        widget->SetHeight(std::max(widget->Height(), RoundUpToEven(Span(top.y, bottom.y))));
    }
    topPosition->SetActive(false);
    bottomPosition->SetActive(false);
}

}  // namespace veldrane
