/*
 * Describes the field that decides whether the player can operate it.
 */
#include "platform/widgets/controls/Control.h"

namespace veldrane {

void Control::Describe(Type<Control>& type) { type.Base<Behaviour>().Field("interactable", &Control::mInteractable); }

}  // namespace veldrane
