/*
 * Registers the type with EntityAIHandler as its base, which supplies the rest of its behaviour.
 */
#include "boardview/creatures/YetiAIHandler.h"

namespace veldrane {
namespace {

const RegisteredType<YetiAIHandler> kYetiAIHandlerType;

}  // namespace

void YetiAIHandler::Describe(Type<YetiAIHandler>& type) { type.Base<EntityAIHandler>(); }

}  // namespace veldrane
