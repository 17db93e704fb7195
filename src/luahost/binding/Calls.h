// Calls of Lua functions that the client holds, and such functions as client callbacks. A Lua error is logged as
// "[PCall error]..." and reads as nil results, except in the forms without arguments or results, which throw it.
#pragma once

#include "luahost/binding/Converters.h"
#include "platform/core/ScopeExit.h"

namespace veldrane::LuaRgsHelper {

// Answers the stack top, then pushes the traceback handler and the function. Push the arguments, then PCall.
int PCallCreate(lua_State* L, const LuaFunction& function);
// Leaves `ret` results on the stack top; the caller sets the top back.
void PCall(lua_State* L, int top, int args, int ret);
void PCall(lua_State* L, int top, int args);
template <class T>
auto PCall(lua_State* L, int top, int args) {
    static_assert(!std::same_as<T, std::string_view>, "the text would be gone with the result");
    const ScopeExit restore([L, top] { lua_settop(L, top); });
    PCall(L, top, args, 1);
    return SafeGet<T>(-1);
}

template <class T, class... Args>
auto RCall(const LuaFunction& function, const Args&... args) {
    const LuaStackGuard guard(State());
    const int top = PCallCreate(State(), function);
    return PCall<T>(State(), top, Put(args...));
}

// Throws a ClientException with the text of a Lua error.
inline void VCall(const LuaFunction& function) { function.Call(); }
template <class First, class... Rest>
void VCall(const LuaFunction& function, const First& first, const Rest&... rest) {
    const LuaStackGuard guard(State());
    const int top = PCallCreate(State(), function);
    PCall(State(), top, Put(first, rest...));
}

// A Lua function as a callback, for any std::function of these parameters. Without a function it does nothing.
template <class... Ts>
struct ConvertionDelegateV {
    void Invoke(const Ts&... args) const {
        if (m_function) VCall(m_function, args...);
    }
    // For a callback whose first parameter is the host's state.
    void InvokeL(lua_State*, const Ts&... args) const { Invoke(args...); }
    // The vector arrives as two numbers.
    template <class First>
    void InvokeVector2(const First& first, const Vec2& vector) const {
        if (m_function) VCall(m_function, first, vector.x, vector.y);
    }

    void operator()(const Ts&... args) const {
        if constexpr (sizeof...(Ts) == 2 && (std::same_as<Ts, Vec2> || ...)) {
            InvokeVector2(args...);
        } else {
            Invoke(args...);
        }
    }

    LuaFunction m_function;
};

// Empty for none: `listener.onPress = MakeDelegateV<GameObject&, bool>(Get<LuaFunction>(3));`.
template <class... Ts>
std::function<void(Ts...)> MakeDelegateV(LuaFunction function) {
    if (!function) return nullptr;
    return ConvertionDelegateV<std::remove_cvref_t<Ts>...>{std::move(function)};
}

}  // namespace veldrane::LuaRgsHelper
