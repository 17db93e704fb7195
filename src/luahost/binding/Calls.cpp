/*
 * Calls held Lua functions in two steps: PCallCreate pushes handler and function above the top it
 * answers, and PCall finds the handler at `top + 1`. Only the arguments may be pushed in between.
 */
#include "luahost/binding/Calls.h"

#include "foundation/FWDebugUtil.h"

namespace veldrane::LuaRgsHelper {

int PCallCreate(lua_State* L, const LuaFunction& function) {
    ReserveStack(L, LUA_MINSTACK);
    const int top = lua_gettop(L);
    PushTraceback(L);
    function.Push(L);
    return top;
}

void PCall(lua_State* L, int top, int args, int ret) {
    if (lua_pcall(L, args, ret, top + 1) == 0) return;
    const std::string error = PopErrorText(L);
    lua_settop(L, top);
    FWDebugUtil::LogError("[PCall error]{0}", error);
    // Keeps the count of results the same as after a successful call.
    for (int i = 0; i < ret; ++i) lua_pushnil(L);
}

void PCall(lua_State* L, int top, int args) {
    PCall(L, top, args, 0);
    lua_settop(L, top);
}

}  // namespace veldrane::LuaRgsHelper
