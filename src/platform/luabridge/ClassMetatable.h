// The metatables of client types. Each type has one in the registry, whose own metatable is that of its base; it holds
// the type's functions and its properties, which are tables {getter, setter}.
#pragma once

#include "platform/core/TypeInfo.h"
#include "platform/luabridge/LuaStack.h"

namespace veldrane::ClassMetatable {

// Pushes the type's metatable; pushes nothing and answers false when it has none.
bool PushExisting(lua_State* L, const TypeInfo& type);
// Files the table on the stack top as the type's metatable, marks it as ours and gives it `__gc` and `__eq`.
void Install(lua_State* L, const TypeInfo& type);

// Gives the metatable on the stack top the handlers of a class, for its objects and its class table alike. An unknown
// key and a getter without a result read as nil; writing an unknown or read-only key is an error.
void SetClassHandlers(lua_State* L);

// The steps of those handlers, with (object, key) or (object, key, value) on the stack. They answer false when no
// metatable of the chain has the key. A read that answers true has pushed one value.
bool ReadMember(lua_State* L);
bool WriteMember(lua_State* L);
[[noreturn]] void RaiseUnwritable(lua_State* L);

}  // namespace veldrane::ClassMetatable
