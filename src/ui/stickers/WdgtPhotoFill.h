// Gives the picture of its object its own size, and stretches it on one axis to at least the distance between two
// markers.
#pragma once

#include "ui/stickers/Sticker.h"

namespace veldrane {

class WdgtPhotoFill final : public Sticker {
public:
    // Landscape fills the width, Portrait the height.
    enum class Scaling : uint8_t { None, Landscape, Portrait };

    static void Describe(Type<WdgtPhotoFill>& type);

    void DoSticker() override;

    void OnCreate() override { Follow(Container, Turn::AfterStretched, WhenLate::LayOutNow); }

    // The layout hides them.
    Ref<GameObject> topPosition;
    Ref<GameObject> bottomPosition;
    Ref<GameObject> Container;
    Scaling scalingInt = Scaling::None;
};

void Describe(EnumType<WdgtPhotoFill::Scaling>& type);

}  // namespace veldrane
