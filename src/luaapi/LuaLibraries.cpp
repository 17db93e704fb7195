#include "luaapi/LuaLibraries.h"

#include "app/saves/LocalSave.h"
#include "luaapi/objects/LuaToGameObject.h"
#include "luaapi/scroll/LuaToScroll.h"

namespace veldrane {

std::vector<LuaToAddonMgr::Library> LuaLibraries() {
    return {
        LuaToGameObject::Register,
        LuaToScroll::Register,
        LocalSave::Register,
    };
}

}  // namespace veldrane
