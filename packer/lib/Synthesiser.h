// Turns a sound recipe (docs/content.md) into a WAV file of 16-bit mono samples.
#pragma once

#include "platform/core/Json.h"

namespace veldrane::packer {

std::string Synthesise(const Json& recipe);

}  // namespace veldrane::packer
