// Runs its callbacks on a click, and shrinks a little while it is held.
#pragma once

#include "platform/widgets/controls/Control.h"

namespace veldrane {

class Button final : public Control {
public:
    static void Describe(Type<Button>& type);

    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnDisable() override;
    void Validate() const override { onClick.Validate(); }

    CallbackList onClick;
    // 1 leaves the scale alone.
    float pressedScale = 0.94f;

private:
    // Known from the first press on.
    std::optional<Vec3> mRestScale;
};

}  // namespace veldrane
