/*
 * Loads a text asset by the name a script gives, parses it and registers the result into the
 * script's table, answering true, or false when an argument or the text is missing.
 */
#include "assets/AssetBundleManager.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "luahost/LuaRgsHelper.h"
#include "luahost/libraries/LuaRgsXCode.h"

namespace veldrane::GameMod {

using namespace LuaRgsHelper;

int LuaToXCode::LoadXCode(lua_State* L) {
    const auto table = Get<LuaRgsTableX>(1);
    // lua_isstring accepts numbers too, so a numeric name passes this test.
    if (!table || !lua_isstring(L, 2)) return Put(false);
    const std::optional<std::string> text = Orlin::AssetBundleManager::ABLoadText(Get<std::string>(2), ".txt");
    if (!text) return Put(false);
    LuaRgsXCode parser;
    parser.Parse(*text);
    parser.Register(table);
    return Put(true);
}

}  // namespace veldrane::GameMod
