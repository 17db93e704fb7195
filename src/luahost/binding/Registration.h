// Puts functions, properties and classes into the Lua globals, and the trampoline through which all of them are called.
#pragma once

#include "luahost/LuaToAddonMgr.h"

namespace veldrane {

// One row of a library's table: `{"Name", Function}` or `Property("name", Getter, Setter)`.
struct LuaBinding {
    std::string_view name;
    lua_CFunction function = nullptr;
    lua_CFunction setter = nullptr;
    bool isProperty = false;
};

namespace LuaRgsHelper {

// Either side may be null. Both find the object at index 1, and the setter finds the value at kPropertyValue.
constexpr LuaBinding Property(std::string_view name, lua_CFunction getter, lua_CFunction setter) {
    return {name, getter, setter, true};
}
inline constexpr int kPropertyValue = 3;

// The trampoline: points the host at the calling Lua thread, and turns an exception into a Lua error.
class SafeCall {
public:
    // Answers the function's index, from 1.
    static int Make(std::string_view name, lua_CFunction function);
    // The `upCount` values on the stack top become the function's upvalues 2 and on.
    static void Push(std::string_view name, lua_CFunction function, int upCount = 0);
    // Index 0 pushes nil and takes nothing.
    static void PushClosure(int fnIdx, int upCount = 0);
    static int Call(lua_State* L);
};

// Keeps a table open on the stack top until its scope ends.
class [[nodiscard]] RgsModule {
public:
    explicit RgsModule(std::string_view name);
    RgsModule(std::string_view name, const TypeInfo& type, const TypeInfo* base);

private:
    LuaStackGuard mOrigTop;
};
using RgsObject = RgsModule;

// Opens the table at a dotted path under the globals, making what is missing.
inline RgsModule RgsM(std::string_view name) { return RgsModule(name); }
// Opens the metatable that the class table of that name shares with every T; the functions of TBase are inherited.
template <class T, class TBase = void>
RgsObject RgsClass(std::string_view name) {
    if constexpr (std::is_void_v<TBase>) {
        return RgsObject(name, TypeOf<T>(), nullptr);
    } else {
        return RgsObject(name, TypeOf<T>(), &TypeOf<TBase>());
    }
}

// These bind into the open table.
void FunctionX(std::string_view name, lua_CFunction function);
void PropertyX(std::string_view name, lua_CFunction getter, lua_CFunction setter);
void Bind(std::span<const LuaBinding> bindings);
// Binds `GetClassType`, and lets scripts name the type.
void ClassType(const TypeInfo& type);
template <class T>
void ClassType() {
    ClassType(TypeOf<T>());
}

// A whole library in one call.
void RegisterModule(std::string_view name, std::span<const LuaBinding> bindings);
template <class T, class TBase = void>
void RegisterClass(std::string_view name, std::span<const LuaBinding> bindings) {
    const RgsObject scope = RgsClass<T, TBase>(name);
    ClassType<T>();
    Bind(bindings);
}

// Leaves the table on the stack. Throws "Bad module name ..." when something else is in the way.
void PushModule(std::string_view name);
// Leaves the class table and its metatable on the stack.
void PushObjectMetatable(std::string_view name, const TypeInfo& type, const TypeInfo* base);
// Makes the type's metatable that of a class, and sets it on the value at the stack top.
void CreateMetatable(const TypeInfo& type, const TypeInfo* base);

}  // namespace LuaRgsHelper

// For functions that may belong to another state than the game's, where they are plain C functions.
class LuaRaw {
public:
    static void PushFunction(lua_State* L, std::string_view name, lua_CFunction function);
    // The same, into a registry reference.
    static int CacheFunction(lua_State* L, std::string_view name, lua_CFunction function);
    [[noreturn]] static void Error(std::string_view name, lua_State* L, const std::exception& error);

    // `Guarded<F>` is F as a plain C function that no exception leaves.
    template <lua_CFunction Function>
    static int Guarded(lua_State* L) {
        return CallGuarded("[SafeCall]", L, Function);
    }
    static int CallGuarded(std::string_view name, lua_State* L, lua_CFunction function);
};

}  // namespace veldrane
