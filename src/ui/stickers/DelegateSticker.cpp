/*
 * Places an object by its container's centre and scaled half size. The chosen side selects a
 * direction from a table, which leads from the centre to the pin, and the border is added to that.
 * Without a StretchedSticker for the container the object stays where it is.
 */
#include "ui/stickers/DelegateSticker.h"

#include "ui/stickers/StretchedSticker.h"

namespace veldrane {
namespace {

const RegisteredType<DelegateSticker> kDelegateStickerType;

struct SideRow {
    std::string_view name;
    // From the centre of the area to its edges.
    Vec2 direction;
};

// In the order of the enumeration.
constexpr SideRow kSides[] = {
    {"None", {-1, -1}}, {"Top", {0, 1}},      {"Bottom", {0, -1}},  {"Left", {-1, 0}},        {"Right", {1, 0}},
    {"Center", {0, 0}}, {"TopLeft", {-1, 1}}, {"TopRight", {1, 1}}, {"BottomLeft", {-1, -1}}, {"BottomRight", {1, -1}},
};

}  // namespace

void Describe(EnumType<DelegateSticker::Side>& type) {
    // The row number becomes the enumeration value, so inserting a side in one place only would
    // shift the names after it.
    for (size_t i = 0; i < std::size(kSides); ++i) type.Value(kSides[i].name, static_cast<DelegateSticker::Side>(i));
}

void DelegateSticker::Describe(Type<DelegateSticker>& type) {
    type.Base<Sticker>()
        .Field("widgetContainer", &DelegateSticker::widgetContainer)
        .Field("side", &DelegateSticker::side)
        .Field("borderPadding", &DelegateSticker::borderPadding);
}

void DelegateSticker::DoSticker() {
    const StretchedSticker* sticker = StretchedSticker::Of(widgetContainer);
    if (!sticker) return;

    const Transform& container = sticker->GetTransform();
    const Vec2 halfSize = Vec2(container.LocalScale()) * Vec2(sticker->rawWidth(), sticker->rawHeight()) / 2.0f;
    // For an unscaled container of 800 by 600 at the origin, TopRight gives (400, 300), and a
    // border of (-10, -10) makes it (390, 290).
    const Vec2 pin = Vec2(container.LocalPosition()) + halfSize * At(kSides, static_cast<int>(side)).direction;
    const Vec3 place(pin + borderPadding, GetTransform().LocalPosition().z);
    GetTransform().SetLocalPosition({RoundToInt(place.x), RoundToInt(place.y), RoundToInt(place.z)});
}

}  // namespace veldrane
