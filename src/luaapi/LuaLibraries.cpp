#include "luaapi/LuaLibraries.h"

#include "app/saves/LocalSave.h"
#include "luaapi/services/LuaToHttpRequest.h"
#include "luaapi/services/ServiceFunctions.h"

namespace veldrane {

std::vector<LuaToAddonMgr::Library> LuaLibraries() {
    return {
        GameMod::LuaToHttpRequest::Register,
        GameMod::RegisterServiceFunctions,
        LocalSave::Register,
    };
}

}  // namespace veldrane
