/*
 * Implements the table handle on top of a registry reference. Operations open a GuardL, which
 * pushes the table, work relative to the stack top, and let the guard restore the stack.
 */
#include "luahost/binding/LuaRgsTableX.h"

namespace veldrane {

using LuaRgsHelper::State;

LuaRgsTableX::LuaRgsTableX() : LuaRgsTableX(WithRoomFor(0)) {}

LuaRgsTableX::LuaRgsTableX(int reference) { Adopt(State(), reference); }

LuaRgsTableX LuaRgsTableX::WithRoomFor(int items) {
    if (!State()) Fail("[LuaRgsTableX] the Lua host has not started");
    lua_createtable(State(), items, 0);
    // luaL_ref pops the new table, so the stack ends as it began.
    return LuaRgsTableX(luaL_ref(State(), LUA_REGISTRYINDEX));
}

// mTop records the stack before anything is pushed. The type check is needed because GetTable
// makes a handle on any value.
LuaRgsTableX::GuardL::GuardL(const LuaRgsTableX& table) : mTop(State()) {
    if (!table) Fail("[LuaRgsTableX] null data");
    ReserveStack(State(), LUA_MINSTACK);
    table.Push();
    if (lua_istable(State(), -1)) return;
    lua_pop(State(), 1);
    Fail("[LuaRgsTableX] bad table type");
}

// Walks the whole table, so the cost grows with its size; keys 1, 2 and "x" count as 3.
int LuaRgsTableX::Count() const {
    int count = 0;
    ForEach([&count](int, int) { ++count; });
    return count;
}

bool LuaRgsTableX::TryGetValue(const LuaValue& key, LuaValue& value) const {
    const GuardL guard = MakeGuard();
    LuaRgsHelper::Put(key);
    value = DoGetValue<LuaValue>();
    // The lookup has replaced the key with its value. A stored false therefore counts as found.
    return !LuaRgsHelper::IsNil(-1);
}

std::optional<std::vector<std::pair<LuaValue, LuaValue>>> LuaRgsTableX::View() const {
    return *this ? std::optional(ToList()) : std::nullopt;
}

void LuaRgsTableX::Store() {
    // Lua would raise for these two, perhaps outside any protected call.
    lua_State* const L = State();
    // NaN is the one value that differs from itself.
    if (lua_isnil(L, -2) || !lua_rawequal(L, -2, -2)) Fail("[LuaRgsTableX] a key cannot be nil or NaN");
    lua_rawset(L, -3);
}

// With the table at index 5, the key is at 6, the value at 7 and the key's copy at 8, so `visit`
// gets 8 and 7. Cutting the stack back to 6 leaves the key for lua_next. `visit` must not add keys
// to the table during the walk.
void LuaRgsTableX::ForEach(const std::function<void(int key, int value)>& visit) const {
    const GuardL guard = MakeGuard();
    lua_State* const L = State();
    const int table = lua_gettop(L);
    for (lua_pushnil(L); lua_next(L, table); lua_settop(L, table + 1)) {
        // Reading a number as text would rewrite the key that lua_next needs.
        lua_pushvalue(L, table + 1);
        visit(table + 3, table + 2);
    }
}

LuaRgsTableX LuaRgsHelper::GetTable(lua_State* L, int index) {
    lua_pushvalue(L, index);
    return LuaRgsTableX(luaL_ref(L, LUA_REGISTRYINDEX));
}

}  // namespace veldrane
