// The drive functions that play the puzzle: see drive.lua.
#pragma once

namespace veldrane::test {

// Adds them to the module table that is being registered.
void BindPuzzleDrive();

}  // namespace veldrane::test
