// Everything that a Lua library needs. A bound function reads its arguments, makes one call and pushes the result:
//
//     using namespace LuaRgsHelper;
//
//     int SetText(lua_State* L) {
//         luaL_argcheck(L, 2, "Usage: SetText(text)");
//         RequireTypes<Label, std::string>("FontString:SetText");
//         Self<Label>().SetText(Get<std::string>(2));
//         return 0;
//     }
//     int GetOwner(lua_State*) { return Put(Self<GameObject>()); }
//
//     constexpr LuaBinding kFontString[] = {
//         {"SetText", SetText},
//         {"GetText", Bound<&Label::Text>},
//         Property("owner", GetOwner, nullptr),
//     };
//     void Register(lua_State*) { RegisterClass<Label, Component>("FontString", kFontString); }
//
// To fail, throw: the text of a ScriptError reaches the script as it is, any other exception after
// "[SafeCall] : exception \n". Never call luaL_error, luaL_check..., lua_call or anything else that can raise.
#pragma once

#include "luahost/binding/Arguments.h"
#include "luahost/binding/Calls.h"
#include "luahost/binding/Converters.h"
#include "luahost/binding/LuaRgsTableX.h"
#include "luahost/binding/Registration.h"
