// Loads what the bursts and drops of a level show before play starts, so that the first burst of a colour does not
// stall its frame on the archive. The template pool, the material pool and the sprite lists keep what it loads, as
// they keep what play itself loads.
#pragma once

#include <span>

namespace veldrane {

// `colours` are the bubble colours the level can burst; codes that are no colour are passed over.
void WarmUpPlayEffects(std::span<const int> colours);

}  // namespace veldrane
