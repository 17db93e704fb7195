// Pins its object to a side or a corner of its container's area.
#pragma once

#include "ui/stickers/Sticker.h"

namespace veldrane {

class DelegateSticker final : public Sticker {
public:
    // None is the bottom left.
    enum class Side { None, Top, Bottom, Left, Right, Center, TopLeft, TopRight, BottomLeft, BottomRight };

    static void Describe(Type<DelegateSticker>& type);

    void DoSticker() override;

    void OnCreate() override { Follow(widgetContainer, Turn::Stretched, WhenLate::LayOutNow); }

    Ref<GameObject> widgetContainer;
    Side side = Side::None;
    // Added to the pinned position.
    Vec2 borderPadding{0};
};

void Describe(EnumType<DelegateSticker::Side>& type);

}  // namespace veldrane
