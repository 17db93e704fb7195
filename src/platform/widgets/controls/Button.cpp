/*
 * Tweens the object's scale on press and release, and runs the callbacks on a click.
 */
#include "platform/widgets/controls/Button.h"

#include "platform/widgets/ScaleTween.h"

namespace veldrane {
namespace {

constexpr float kPressSeconds = 0.08f;

const RegisteredType<Button> kButtonType;

}  // namespace

void Button::Describe(Type<Button>& type) {
    type.Base<Control>().Field("onClick", &Button::onClick).Field("pressedScale", &Button::pressedScale);
}

void Button::OnPress(bool pressed) {
    if (pressed && TakesInput() && pressedScale != 1) {
        // Stored once, as a press during the tween would otherwise take a half-shrunk scale for
        // the resting one.
        if (!mRestScale) mRestScale = GetTransform().LocalScale();
        ScaleTween::Begin(GetGameObject(), kPressSeconds, *mRestScale * pressedScale);
    } else if (!pressed && mRestScale) {
        // Does not ask TakesInput, so a button locked while it is held still grows back.
        ScaleTween::Begin(GetGameObject(), kPressSeconds, *mRestScale);
    }
}

void Button::OnClick() {
    if (TakesInput()) onClick.Invoke();
}

void Button::OnDisable() {
    if (!mRestScale) return;
    // Stopped first, so that it cannot overwrite the restored scale.
    if (ScaleTween* tween = GetComponent<ScaleTween>()) tween->SetEnabled(false);
    GetTransform().SetLocalScale(*mRestScale);
    mRestScale.reset();
}

}  // namespace veldrane
