// The functions of "Varnok" that reach the game's services: ads, HTTP and sound, in their place in its order.
#pragma once

#include "luahost/binding/Registration.h"

#include <span>

namespace veldrane::GameMod {

// For the table "Varnok", bound right after `StrIsIP`.
std::span<const LuaBinding> ServiceFunctions();

// Binds them into "Varnok" on their own, for as long as nothing binds the rest of that table.
void RegisterServiceFunctions(lua_State* L);

}  // namespace veldrane::GameMod
