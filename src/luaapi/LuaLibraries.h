// Every library that the scripts can call, in the order of their registration.
#pragma once

#include "luahost/LuaToAddonMgr.h"

namespace veldrane {

std::vector<LuaToAddonMgr::Library> LuaLibraries();

}  // namespace veldrane
