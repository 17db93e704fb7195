// The base of the behaviours that the player operates through the collider of their object.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/CallbackList.h"
#include "platform/widgets/controls/UiEventHandler.h"

namespace veldrane {

class Control : public Behaviour, public UiEventHandler {
public:
    static void Describe(Type<Control>& type);

    // Code can still change a control that the player cannot.
    virtual void SetInteractable(bool interactable) { mInteractable = interactable; }

protected:
    Control() = default;
    bool TakesInput() const { return mInteractable && IsActiveAndEnabled(); }

private:
    bool mInteractable = true;
};

}  // namespace veldrane
