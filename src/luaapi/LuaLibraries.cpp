#include "luaapi/LuaLibraries.h"

#include "app/saves/LocalSave.h"

namespace veldrane {

std::vector<LuaToAddonMgr::Library> LuaLibraries() {
    return {
        LocalSave::Register,
    };
}

}  // namespace veldrane
