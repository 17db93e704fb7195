// Fits the scroll view of the K7SVSettings on its object between two markers: its clipping, drag area, bar and content.
#pragma once

#include "ui/stickers/Sticker.h"

namespace veldrane {

class ConstraintSticker final : public Sticker {
public:
    // The low four bits are the family.
    enum class Constraint {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        Map = 3,
        VerticalBottom = 0x102,
        HorizontalCenter = 0x10001,
        VerticalCenter = 0x10002,
    };

    static void Describe(Type<ConstraintSticker>& type);

    void DoSticker() override;
    void SetConstraintScroll(int width, int height, Constraint constraint);

    void OnCreate() override { Follow(widgetContainer, Turn::AfterStretched, WhenLate::WaitForNext); }

    // At opposite corners. The layout hides them.
    Ref<GameObject> kTopPosition;
    Ref<GameObject> kBottomPosition;
    // The size of one item along the scrolling axis.
    int spacing = 210;
    Constraint kConstraint = Constraint::None;
    Ref<GameObject> widgetContainer;
};

void Describe(EnumType<ConstraintSticker::Constraint>& type);

}  // namespace veldrane
