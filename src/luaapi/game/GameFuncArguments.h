// Argument reads that the library's functions share.
#pragma once

#include "luahost/LuaRgsHelper.h"

namespace veldrane::GameMod {

// An absent argument reads as nil, as for every other type; anything but a function or nil raises.
inline LuaFunction OptionalFunction(int index) {
    return LuaRgsHelper::IsArg(index) ? LuaRgsHelper::Get<LuaFunction>(index) : LuaFunction();
}

}  // namespace veldrane::GameMod
