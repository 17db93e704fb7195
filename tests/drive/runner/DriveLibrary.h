// The native half of the `drive` table; drive.lua builds the rest on it.
#pragma once

struct lua_State;

namespace veldrane::test {

// Sets the global `drive` to a table of the native functions.
void OpenDriveLibrary(lua_State* L);

}  // namespace veldrane::test
