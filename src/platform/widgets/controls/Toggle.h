// A check box, or with a group number a radio button: of the enabled toggles of one group at most one is on.
#pragma once

#include "platform/widgets/controls/Control.h"

namespace veldrane {

class Widget;

class Toggle final : public Control {
public:
    static void Describe(Type<Toggle>& type);

    // The enabled toggle of that group that is on, or null.
    static Toggle* ActiveInGroup(int group);

    bool Value() const { return mValue; }
    void SetValue(bool value);

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldSet() override { ShowValue(); }
    void OnClick() override;
    void Validate() const override { onChange.Validate(); }

    // 0 for none.
    int group = 0;
    // Whether a click may switch off the one of its group that is on.
    bool canBeNone = false;
    // Transparent while the toggle is off.
    Ref<Widget> activeWidget;
    CallbackList onChange;

private:
    void ShowValue();
    void SwitchOffRestOfGroup();

    bool mValue = false;
};

}  // namespace veldrane
