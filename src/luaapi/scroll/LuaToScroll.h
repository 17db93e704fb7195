// The scripts' face of the scroll widgets: the classes "ScrollSurface" (a pager's slot), "ScrollObjects" (a list) and
// "ScrollEndless" (a pager), and the module "ScrollView", which finds them through a view's settings.
#pragma once

#include "luaapi/LuaArgs.h"

namespace veldrane {

struct LuaToScroll {
    // All four, in that order.
    static void Register(lua_State* L);
};

}  // namespace veldrane
