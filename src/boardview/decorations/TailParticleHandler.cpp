/*
 * Wipes a shot's trail on request; the renderer is described as the field tr, and without one
 * Clear does nothing.
 */
#include "boardview/decorations/TailParticleHandler.h"

#include "platform/render/renderers/LineRenderer.h"

namespace veldrane {
namespace {

const RegisteredType<TailParticleHandler> kTailParticleHandlerType;

}  // namespace

void TailParticleHandler::Describe(Type<TailParticleHandler>& type) {
    type.Base<Behaviour>().Field("tr", &TailParticleHandler::tr);
}

void TailParticleHandler::Clear() {
    if (tr) tr->Clear();
}

}  // namespace veldrane
