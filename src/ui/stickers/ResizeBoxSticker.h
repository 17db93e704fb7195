// Sizes the widget of its object, and its box collider if asked, to cover its container's area.
#pragma once

#include "ui/stickers/Sticker.h"

namespace veldrane {

class ResizeBoxSticker final : public Sticker {
public:
    static void Describe(Type<ResizeBoxSticker>& type);

    void DoSticker() override;

    void OnCreate() override { Follow(widgetContainer, Turn::Stretched, WhenLate::LayOutNow); }

    Ref<GameObject> widgetContainer;
    bool autoResizeBoxCollider = false;
    // Taken off the container's size.
    Vec2 borderPadding{0};
};

}  // namespace veldrane
