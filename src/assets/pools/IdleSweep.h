// The pace at which the asset pools and the template pool look for what has lain unused.
#pragma once

#include "platform/scene/Routine.h"

namespace veldrane::IdleSweep {

// Before the first sweep, so that none falls into the start of the game.
inline constexpr WaitForSeconds kStartDelay{30};

// Takes one step of a pool's sweep each frame, until the pool is through or assets become unsafe, and then rests.
// `step` goes on from an index and gives the next, or -1 at the end.
Routine Run(std::function<int(int index)> step);

}  // namespace veldrane::IdleSweep
