#include "luaapi/LuaLibraries.h"

#include "app/saves/LocalSave.h"
#include "luaapi/objects/LuaToGameObject.h"

namespace veldrane {

std::vector<LuaToAddonMgr::Library> LuaLibraries() {
    return {
        LuaToGameObject::Register,
        LocalSave::Register,
    };
}

}  // namespace veldrane
