// The scripts' table "Varnok.CONST": the fixed facts of the running app, read once at registration, accessors of a few
// app-wide settings, and two metamethods with which scripts make tables of read-only properties.
#pragma once

#include "luahost/LuaRgsHelper.h"

namespace veldrane::GameMod {

class LuaToVarnok {
public:
    static constexpr std::string_view libVarnok = "Varnok.CONST";
    static constexpr std::string_view GameUseful = "Pro";

    // Needs no "Varnok" yet: it makes that table when it is missing.
    static void Register(lua_State* L);

    // For a table whose metatable holds {getter, setter} pairs by key: the getter's last result, or nil.
    static int index(lua_State* L);
    // Calls the setter with the table, the key and the value; anything else is logged and dropped.
    static int newindex(lua_State* L);
};

}  // namespace veldrane::GameMod
