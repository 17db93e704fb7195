// Binds the scripts' functions to the UI events of an object: `GO_SetScript` and `GO_RemoveScript` of every scene
// object, and `SetScript` and `GetScript` of the widget classes that have them.
#pragma once

#include "luaapi/LuaArgs.h"

namespace veldrane {

struct LuaToScriptObject {
    // (self, handler name, function)
    static int SetScript(lua_State* L);
    // (self, handler name)
    static int RemoveScript(lua_State* L);
    // (self, handler name): answers nothing.
    static int GetScript(lua_State* L);
    // (self): has the toolkit rebuild the panels above the object.
    static int MarkParentAsChanged(lua_State* L);
};

}  // namespace veldrane
