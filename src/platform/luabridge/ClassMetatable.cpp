#include "platform/luabridge/ClassMetatable.h"

#include "platform/luabridge/ObjectTranslator.h"

namespace veldrane::ClassMetatable {
namespace {

constexpr int kObject = 1, kKey = 2, kValue = 3;
constexpr int kGetter = 1, kSetter = 2;
// A script can tie a chain of metatables into a ring.
constexpr int kMaxChainLength = 64;

// Their addresses are keys: of the mark in our metatables, and of the shared `__eq` in the registry.
char gTag, gEquals;

void PushKey(lua_State* L, const void* address) { lua_pushlightuserdata(L, const_cast<void*>(address)); }

// Lua compares two userdata only when both have the very same `__eq`.
void PushEquals(lua_State* L) {
    PushKey(L, &gEquals);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_isnil(L, -1)) return;
    lua_pop(L, 1);
    lua_pushcfunction(L, ObjectTranslator::Equals);
    PushKey(L, &gEquals);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Answers the type of the key's entry, which is left on the stack top unless that is nil.
int FindEntry(lua_State* L) {
    if (!lua_getmetatable(L, kObject)) return LUA_TNIL;
    for (int length = 0; length < kMaxChainLength; ++length) {
        lua_pushvalue(L, kKey);
        lua_rawget(L, -2);
        if (const int type = lua_type(L, -1); type != LUA_TNIL) return type;
        if (!lua_getmetatable(L, -2)) break;
        lua_replace(L, -3);
        lua_pop(L, 1);
    }
    return LUA_TNIL;
}

// Its upvalue is its metatable, where nearly every method call finds its function.
int Index(lua_State* L) {
    lua_pushvalue(L, kKey);
    lua_rawget(L, lua_upvalueindex(1));
    return lua_isfunction(L, -1) || ReadMember(L) ? 1 : 0;
}

int NewIndex(lua_State* L) {
    if (!WriteMember(L)) RaiseUnwritable(L);
    return 0;
}

}  // namespace

bool PushExisting(lua_State* L, const TypeInfo& type) {
    PushKey(L, &type);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return true;
    lua_pop(L, 1);
    return false;
}

void Install(lua_State* L, const TypeInfo& type) {
    PushKey(L, &type);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);

    PushKey(L, &gTag);
    lua_pushinteger(L, 1);
    lua_rawset(L, -3);
    lua_pushcfunction(L, ObjectTranslator::Collect);
    RawSetField(L, -2, "__gc");
    PushEquals(L);
    RawSetField(L, -2, "__eq");
}

void SetClassHandlers(lua_State* L) {
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, Index, 1);
    RawSetField(L, -2, "__index");
    lua_pushcfunction(L, NewIndex);
    RawSetField(L, -2, "__newindex");
}

bool ReadMember(lua_State* L) {
    const int type = FindEntry(L);
    if (type != LUA_TTABLE) return type != LUA_TNIL;
    lua_rawgeti(L, -1, kGetter);
    if (lua_isnil(L, -1)) return true;
    lua_pushvalue(L, kObject);
    lua_pushvalue(L, kKey);
    lua_call(L, 2, 1);
    return true;
}

bool WriteMember(lua_State* L) {
    lua_settop(L, kValue);
    const int type = FindEntry(L);
    if (type == LUA_TNIL) return false;
    if (type != LUA_TTABLE) RaiseUnwritable(L);
    lua_rawgeti(L, -1, kSetter);
    if (lua_isnil(L, -1)) RaiseUnwritable(L);
    for (const int index : {kObject, kKey, kValue}) lua_pushvalue(L, index);
    lua_call(L, 3, 0);
    return true;
}

void RaiseUnwritable(lua_State* L) {
    RaiseLuaError(L, "field or property " + std::string(ToText(L, kKey).value_or("?")) + " cannot be written");
}

}  // namespace veldrane::ClassMetatable
