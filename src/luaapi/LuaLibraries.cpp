#include "luaapi/LuaLibraries.h"

#include "app/saves/LocalSave.h"
#include "config/lua/LuaToMB.h"
#include "foundation/services/NumUnit.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "luahost/libraries/LuaToCString.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/level/BubbleGlobal.h"
#include "ui/widgets/buttons/WdgtPopupAnimation.h"

namespace veldrane {

std::vector<LuaToAddonMgr::Library> LuaLibraries() {
    return {
        GameMod::LuaToGameFunc::Register, LuaToCString::Register, LuaToMB::Register,      numunit::Register,
        WdgtPopupAnimation::Register,     BubbleGlobal::Register, BubblePuzzle::Register, LocalSave::Register,
    };
}

}  // namespace veldrane
