/*
 * Registers the listener as a component type whose described base is Behaviour.
 */
#include "platform/widgets/controls/EventListener.h"

namespace veldrane {
namespace {

const RegisteredType<EventListener> kEventListenerType;

}  // namespace

void EventListener::Describe(Type<EventListener>& type) { type.Base<Behaviour>(); }

}  // namespace veldrane
