// A progress bar shows a value from 0 to 1; a slider is one that the player can drag. A filled foreground shows the
// value as its fill amount, any other by its draw region.
#pragma once

#include "platform/widgets/controls/Control.h"

namespace veldrane {

class Widget;

enum class BarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

void Describe(EnumType<BarDirection>& type);

class ProgressBar : public Control {
public:
    static void Describe(Type<ProgressBar>& type);

    float Value() const { return mValue; }
    // Clamped to 0..1. A change runs onChange before this returns.
    void SetValue(float value);

    void OnEnable() override;
    void OnStart() override;
    void OnFieldSet() override { ShowValue(); }
    void Validate() const override { onChange.Validate(); }

    Ref<Widget> background;
    Ref<Widget> foreground;
    // Kept at the end of the filled part.
    Ref<Transform> thumb;
    BarDirection direction = BarDirection::LeftToRight;
    CallbackList onChange;

protected:
    // Where the values 0 and 1 lie in the foreground's space.
    std::pair<Vec3, Vec3> Track() const;

private:
    void ShowValue();

    float mValue = 1;
};

class Slider final : public ProgressBar {
public:
    static void Describe(Type<Slider>& type);

    void OnPress(bool pressed) override;
    void OnDrag(Vec2) override { FollowTouch(); }

private:
    void FollowTouch();
};

}  // namespace veldrane
