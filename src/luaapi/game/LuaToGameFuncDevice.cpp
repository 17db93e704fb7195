/*
 * Answers the scripts' questions about language, device and time. Most methods are a single step
 * that reads an argument or a static value, converts it and pushes one result through Put, whose
 * return value is the count handed to Lua.
 */
#include "app/device/qv_gameware.h"
#include "app/plugin/iap.h"
#include "config/MBLocalization.h"
#include "foundation/TinyPerf.h"
#include "foundation/codes/Digests.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "luahost/LuaRgsHelper.h"
#include "luahost/ticks/GlobalTimer.h"
#include "ui/names/TidyAutoNamed.h"

#include <cmath>

namespace veldrane::GameMod {
namespace {

using namespace LuaRgsHelper;

// The generic value counts as well as the simplified and traditional ones, so IsCN holds for all
// three.
bool IsChinese(SystemLanguage language) {
    return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
           language == SystemLanguage::ChineseTraditional;
}

}  // namespace

int LuaToGameFunc::LoadLangFile(lua_State* L) {
    if (MBLocalization::LoadLuaTextFile(L, Get<std::string>(1))) return 1;
    // Neither zone had the file, which has been logged: no value.
    lua_pop(L, 1);
    return 0;
}

int LuaToGameFunc::MakeLangAssetUri(lua_State*) { return Put(MBLocalization::MakeLangAssetUri(Get<std::string>(1))); }

int LuaToGameFunc::GetPwdMD5(lua_State*) { return Put(qv_md5::CalcMD5String(RequireString(1))); }

int LuaToGameFunc::GetDeviceID(lua_State*) { return Put(iap::device_id); }

int LuaToGameFunc::IsCN(lua_State*) { return Put(IsChinese(qv_gameware::GetSystemLanguage())); }

int LuaToGameFunc::IsJP(lua_State*) { return Put(qv_gameware::GetSystemLanguage() == SystemLanguage::Japanese); }

int LuaToGameFunc::IsIOS(lua_State*) { return Put(0); }

// The script's flag is turned round: an absent argument reads as false, so Get1 receives true.
int LuaToGameFunc::GetRandomName(lua_State*) { return Put(TidyAutoNamed::Get1(!Get<bool>(1))); }

int LuaToGameFunc::GetTickCount(lua_State*) { return Put(LuaToAddonMgr::GetTickCount()); }

int LuaToGameFunc::GetUpdateTickCount(lua_State*) {
    const GlobalTimer* const timer = GlobalTimer::instance.Get();
    // Before the timer exists the answer is 0, so scripts may ask at any point of the start-up.
    return Put(timer ? timer->tickUpdate : 0);
}

int LuaToGameFunc::GetPerfTick(lua_State*) {
    // The tick becomes a double before it is scaled, and floor then drops the fraction: 1999 ticks
    // at a factor of 0.001 give 1.999, pushed as 1.
    return Put(std::floor(static_cast<double>(Orlin::TinyPerf::GetTick()) * Orlin::TinyPerf::cpu_factor));
}

}  // namespace veldrane::GameMod
