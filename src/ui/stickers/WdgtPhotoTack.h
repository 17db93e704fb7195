// Moves its object onto a marker, on one axis or on both.
#pragma once

#include "ui/stickers/Sticker.h"

namespace veldrane {

class WdgtPhotoTack final : public Sticker {
public:
    // Horizontal takes the marker's x, Vertical its y, Nail both.
    enum class Tacking { None, Horizontal, Vertical, Nail };

    static void Describe(Type<WdgtPhotoTack>& type);

    void DoSticker() override;

    void OnCreate() override { Follow(widgetContainer, Turn::AfterStretched, WhenLate::WaitForNext); }

    // The layout hides it.
    Ref<GameObject> tackPosition;
    Tacking tackingInt = Tacking::None;
    Ref<GameObject> widgetContainer;
};

void Describe(EnumType<WdgtPhotoTack::Tacking>& type);

}  // namespace veldrane
