/*
 * Reads and writes fields, walks table paths and carries errors between Lua and C++. Each helper
 * leaves the stack changed by just what it promises, so indexes are made absolute before a push
 * and errors are popped before a throw. CallOrThrow relies on the traceback handler that LuaState
 * keeps in the registry.
 */
#include "platform/luabridge/LuaStack.h"

#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/luabridge/LuaState.h"

#include <exception>

namespace veldrane {

void ReserveStack(lua_State* L, int count) {
    if (!lua_checkstack(L, count)) Fail("the Lua stack has no room for {} more values", count);
}

void RawGetField(lua_State* L, int table, std::string_view key) {
    table = AbsoluteIndex(L, table);
    PushText(L, key);
    lua_rawget(L, table);
}

void RawSetField(lua_State* L, int table, std::string_view key) {
    table = AbsoluteIndex(L, table);
    PushText(L, key);
    lua_insert(L, -2);
    lua_rawset(L, table);
}

bool PushTablePath(lua_State* L, std::string_view path, void (*onCreate)(lua_State* L)) {
    ReserveStack(L, LUA_MINSTACK);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (const std::string_view key : Split(path, '.')) {
        RawGetField(L, -1, key);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, -1);
            RawSetField(L, -3, key);
            if (onCreate) onCreate(L);
        } else if (!lua_istable(L, -1)) {
            // Drops both the value in the way and the table that held it.
            lua_pop(L, 2);
            return false;
        }
        lua_remove(L, -2);
    }
    return true;
}

std::string PopErrorText(lua_State* L) {
    std::string text(ToText(L, -1).value_or("Unknown Lua Error"));
    lua_pop(L, 1);
    return text;
}

// The text must not point into a string that only this stack keeps alive, as the stack is cleared
// before the text is copied.
void RaiseLuaError(lua_State* L, std::string_view text) {
    // The failed function may have filled its stack.
    lua_settop(L, 0);
    luaL_where(L, 1);
    PushText(L, text);
    lua_concat(L, 2);
    lua_error(L);
    std::terminate();
}

void PushTraceback(lua_State* L) { lua_rawgeti(L, LUA_REGISTRYINDEX, LuaState::Of(L).TracebackReference()); }

void CallOrThrow(lua_State* L) {
    PushTraceback(L);
    lua_insert(L, -2);
    // The handler now lies just below the function, hence -2. It stays there after the call and is
    // popped before the throw.
    const bool failed = lua_pcall(L, 0, 0, -2) != 0;
    const std::string error = failed ? PopErrorText(L) : std::string();
    lua_pop(L, 1);
    if (failed) throw ClientException(error);
}

LuaStackGuard::LuaStackGuard(lua_State* L)
    : mState(L), mTop(L ? lua_gettop(L) : 0), mExceptionsAtEntry(std::uncaught_exceptions()) {}

LuaStackGuard::~LuaStackGuard() {
    if (!mState) return;
    // An exception inside a Lua call may be Lua's own, whose message lies on the stack top. Lua drops that call's
    // stack anyway.
    lua_Debug call;
    // Level 0 exists only while some function runs in this state; outside of one, the top is reset
    // even during an exception.
    if (std::uncaught_exceptions() > mExceptionsAtEntry && lua_getstack(mState, 0, &call)) return;
    lua_settop(mState, mTop);
}

}  // namespace veldrane
