/*
 * Switches toggles on and off and keeps the enabled ones of a nonzero group exclusive. They share
 * one list, which ActiveInGroup and SwitchOffRestOfGroup search. A toggle that goes on switches
 * the others off through their SetValue, so their callbacks run before its own.
 */
#include "platform/widgets/controls/Toggle.h"

#include "platform/widgets/Widget.h"

namespace veldrane {
namespace {

const RegisteredType<Toggle> kToggleType;

// The enabled ones.
std::vector<Toggle*> gToggles;

}  // namespace

void Toggle::Describe(Type<Toggle>& type) {
    type.Base<Control>()
        .Field("value", &Toggle::mValue)
        .Field("group", &Toggle::group)
        .Field("canBeNone", &Toggle::canBeNone)
        .Field("activeWidget", &Toggle::activeWidget)
        .Field("onChange", &Toggle::onChange);
}

Toggle* Toggle::ActiveInGroup(int group) {
    const auto found = std::ranges::find_if(gToggles, [group](Toggle* t) { return t->group == group && t->mValue; });
    return found != gToggles.end() ? *found : nullptr;
}

void Toggle::SetValue(bool value) {
    if (std::exchange(mValue, value) == value) return;
    ShowValue();
    SwitchOffRestOfGroup();
    onChange.Invoke();
}

void Toggle::OnEnable() {
    gToggles.push_back(this);
    ShowValue();
    // A toggle that is on when enabled takes the group over from the one that was on.
    SwitchOffRestOfGroup();
}

void Toggle::OnDisable() { std::erase(gToggles, this); }

void Toggle::OnClick() {
    // In a group without canBeNone, a click on the toggle that is on does nothing.
    if (TakesInput() && (!mValue || group == 0 || canBeNone)) SetValue(!mValue);
}

void Toggle::ShowValue() {
    if (activeWidget) activeWidget->SetAlpha(mValue ? 1 : 0);
}

// Over a copy, because the callbacks may enable and disable toggles.
void Toggle::SwitchOffRestOfGroup() {
    if (!mValue || group == 0) return;
    for (const Ref<Toggle>& other : std::vector<Ref<Toggle>>(gToggles.begin(), gToggles.end())) {
        // Checked anew each time: a callback may have switched this toggle off, which leaves the
        // others alone, or destroyed another.
        if (mValue && other && other != this && other->group == group) other->SetValue(false);
    }
}

}  // namespace veldrane
