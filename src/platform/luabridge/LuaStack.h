// Lua's C API, and the few stack helpers that every state shares.
//
// Lua is built as C++, so its errors are throws of a private type. Never `catch (...)` around a Lua call, never let an
// exception of ours cross Lua's frames, and run script code only through a protected call.
#pragma once

#include <lua.hpp>

#include <optional>
#include <string>
#include <string_view>

// The binding layer has a function of this name, which checks the argument count.
#undef luaL_argcheck

namespace veldrane {

inline void PushText(lua_State* L, std::string_view text) {
    lua_pushlstring(L, text.empty() ? "" : text.data(), text.size());
}

// The bytes of a string, valid while it stays on the stack. A number is turned into a string in its slot, which
// breaks `lua_next`; any other value gives none.
inline std::optional<std::string_view> ToText(lua_State* L, int index) {
    size_t size = 0;
    const char* text = lua_tolstring(L, index, &size);
    return text ? std::optional(std::string_view(text, size)) : std::nullopt;
}

// An index that keeps its meaning when more is pushed.
inline int AbsoluteIndex(lua_State* L, int index) {
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

// Lua promises only 20 free slots. Throws when there is no room for `count` more.
void ReserveStack(lua_State* L, int count);

// A table's field without metamethods: the first pushes it, the second pops the new value.
void RawGetField(lua_State* L, int table, std::string_view key);
void RawSetField(lua_State* L, int table, std::string_view key);

// Pushes the table at a dotted path under the globals, making the tables that are missing; `onCreate` finds each new
// one on the stack top. Pushes nothing and answers false when another value is in the way.
bool PushTablePath(lua_State* L, std::string_view path, void (*onCreate)(lua_State* L) = nullptr);

// Pops the value that a failed call or compilation left; "Unknown Lua Error" when it is no text.
std::string PopErrorText(lua_State* L);

// For the outermost C function only, outside any handler; code below it throws ScriptError. Lua puts the caller's
// position in front of the text.
[[noreturn]] void RaiseLuaError(lua_State* L, std::string_view text);

// The message handler of every protected call: adds a traceback to a text, and passes other values unchanged.
void PushTraceback(lua_State* L);

// Pops a function and calls it, protected, without arguments or results. A Lua error becomes a ClientException with
// its text and traceback.
void CallOrThrow(lua_State* L);

// Sets the stack top back when its scope ends.
class [[nodiscard]] LuaStackGuard {
public:
    explicit LuaStackGuard(lua_State* L);
    LuaStackGuard(const LuaStackGuard&) = delete;
    LuaStackGuard& operator=(const LuaStackGuard&) = delete;
    ~LuaStackGuard();

    int Top() const { return mTop; }

private:
    lua_State* mState;
    int mTop;
    int mExceptionsAtEntry;
};

}  // namespace veldrane
