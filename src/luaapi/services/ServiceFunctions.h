// The functions of "Varnok" that reach the game's services: ads, HTTP and sound, in their place in its order.
#pragma once

#include "luahost/binding/Registration.h"

#include <span>

namespace veldrane::GameMod {

// For the table "Varnok": the game functions bind them in their place.
std::span<const LuaBinding> ServiceFunctions();

}  // namespace veldrane::GameMod
