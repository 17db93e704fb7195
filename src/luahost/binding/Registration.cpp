/*
 * Builds the tables through which scripts reach client functions, properties and classes. An
 * RgsModule opens a module table or a class metatable on the stack top, the binders write into
 * whatever is open there, and its end closes it again. Bound functions go through SafeCall, and
 * classes share one cached `__tostring`.
 */
#include "luahost/binding/Registration.h"

#include "luahost/binding/Converters.h"
#include "luahost/objects/GenericMembers.h"
#include "platform/luabridge/ClassMetatable.h"

namespace veldrane::LuaRgsHelper {
namespace {

// The shared `__tostring` of all classes.
int RgsRef_tostring = LUA_NOREF;

int ClassToString(lua_State*) {
    const LuaValue value = GetVarObject(1);
    if (value.IsNil()) return Put("(bad type)");
    const auto* object = value.As<ClientObject>();
    // The hash is cut to 32 bits and padded, so 255 prints as 000000FF; a value that is no object
    // prints zeros.
    return Put(fmt::format("{}: {:08X}", value.ToString(), static_cast<uint32_t>(object ? object->HashCode() : 0)));
}

// Its own upvalue is the type.
int GetClassType(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(2));
    return 1;
}

}  // namespace

// mOrigTop is set before the body pushes anything, so it is also destroyed if the push throws.
RgsModule::RgsModule(std::string_view name) : mOrigTop(State()) { PushModule(name); }

RgsModule::RgsModule(std::string_view name, const TypeInfo& type, const TypeInfo* base) : mOrigTop(State()) {
    PushObjectMetatable(name, type, base);
}

void PushModule(std::string_view name) {
    if (!PushTablePath(State(), name)) Fail("Bad module name {}", name);
}

void PushObjectMetatable(std::string_view name, const TypeInfo& type, const TypeInfo* base) {
    lua_State* const L = State();
    PushModule(name);
    // A name that already has a metatable keeps it, and `base` is then not looked at.
    if (!lua_getmetatable(L, -1)) {
        CreateMetatable(type, base);
        lua_getmetatable(L, -1);
    }
    // Valid references are positive, so a negative one means the function is not cached yet.
    if (RgsRef_tostring < 0) RgsRef_tostring = LuaRaw::CacheFunction(L, "__tostring", ClassToString);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LuaToAddonMgr::m_ref___tostring);
    lua_rawgeti(L, LUA_REGISTRYINDEX, RgsRef_tostring);
    lua_rawset(L, -3);
}

void CreateMetatable(const TypeInfo& type, const TypeInfo* base) {
    lua_State* const L = State();
    PushTypeMetatable(type);
    if (base) {
        PushTypeMetatable(*base);
    } else {
        lua_pushnil(L);
    }
    // The base's metatable becomes the metatable of this type's metatable; without a base, nil
    // clears any earlier link.
    lua_setmetatable(L, -2);
    ClassMetatable::SetClassHandlers(L);
    // Pops the type's metatable and leaves the class table on top, as PushObjectMetatable expects.
    lua_setmetatable(L, -2);
}

void FunctionX(std::string_view name, lua_CFunction function) {
    SafeCall::Push(name, function);
    RawSetField(State(), -2, name);
}

// A property is stored as a table with the getter in slot 1 and the setter in slot 2. A null
// accessor leaves nil in its slot without shifting the other.
void PropertyX(std::string_view name, lua_CFunction getter, lua_CFunction setter) {
    lua_State* const L = State();
    lua_createtable(L, 2, 0);
    int slot = 0;
    for (const lua_CFunction accessor : {getter, setter}) {
        SafeCall::PushClosure(accessor ? SafeCall::Make(name, accessor) : 0);
        lua_rawseti(L, -2, ++slot);
    }
    RawSetField(L, -2, name);
}

void Bind(std::span<const LuaBinding> bindings) {
    for (const LuaBinding& binding : bindings) {
        if (binding.isProperty) {
            PropertyX(binding.name, binding.function, binding.setter);
        } else {
            FunctionX(binding.name, binding.function);
        }
    }
}

void ClassType(const TypeInfo& type) {
    constexpr std::string_view kName = "GetClassType";
    LuaToAddonMgr::AddType(type);
    // Put pushes the type and answers 1 before Push runs, so the type becomes upvalue 2, where
    // GetClassType reads it.
    SafeCall::Push(kName, GetClassType, Put(type));
    RawSetField(State(), -2, kName);
}

void RegisterModule(std::string_view name, std::span<const LuaBinding> bindings) {
    // The scope needs a name: a temporary would close the table before Bind runs.
    const RgsModule scope = RgsM(name);
    Bind(bindings);
}

}  // namespace veldrane::LuaRgsHelper
