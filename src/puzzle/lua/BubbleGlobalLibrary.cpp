// The Lua library "BubbleGlobal": level packages, and the player's stocks and level number.
#include "luahost/LuaRgsHelper.h"
#include "puzzle/level/BubbleGlobal.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

int GetPackageName(lua_State*) { return Put(BubbleGlobal::mPackageName); }

// The variable is a template argument, so each setter in the table is a function of its own, tied
// to one static of BubbleGlobal.
template <int& Value>
int Store(lua_State*) {
    Value = Get<int>(1);
    // The count of results for Lua: a setter returns none.
    return 0;
}

// Scripts call by the names on the left, which need not match the C++ ones: CreatePackage runs
// PreparePackage, and SetGameLevelIndex writes LevelIndex. A name changed here has to change in
// the scripts too.
constexpr LuaBinding kBubbleGlobal[] = {
    {"GetPackageName", GetPackageName},
    {"IsValidLevel", Bound<&BubbleGlobal::IsValidLevel>},
    {"IsValidPackage", Bound<&BubbleGlobal::IsValidPackage>},
    {"CreatePackage", Bound<&BubbleGlobal::PreparePackage>},
    {"LoadPackage", Bound<&BubbleGlobal::LoadPackage>},
    {"PreloadPackage", Bound<&BubbleGlobal::PreloadPackage>},
    {"SetBombItemCount", Store<BubbleGlobal::BombItemCount>},
    {"SetRocketItemCount", Store<BubbleGlobal::RocketItemCount>},
    {"SetRainbowItemCount", Store<BubbleGlobal::RainbowItemCount>},
    {"SetSilverKeyNum", Store<BubbleGlobal::SilverKeyCount>},
    {"SetGameLevelIndex", Store<BubbleGlobal::LevelIndex>},
};

}  // namespace

void BubbleGlobal::Register(lua_State*) { RegisterModule(libName, kBubbleGlobal); }

}  // namespace veldrane
