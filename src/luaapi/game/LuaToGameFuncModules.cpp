/*
 * Loads addons and runs script code under protection, so that a Lua error becomes a logged message
 * and not a failure of the caller. The protected calls place a traceback handler beneath the
 * function on the Lua stack and count their results from that slot, which makes the order of
 * pushes and inserts matter. The addon methods work on the records of LuaToAddonMgr and keep one
 * shared callback there, and LuaGcSet writes its settings to the GlobalTimer instance.
 */
#include "foundation/FWDebugUtil.h"
#include "luaapi/game/GameFuncArguments.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "luahost/LuaRgsHelper.h"
#include "luahost/ticks/GlobalTimer.h"

#include <algorithm>

namespace veldrane::GameMod {
namespace {

using namespace LuaRgsHelper;

constexpr std::string_view kChunkExtension = ".bytes";

constexpr int kMinGcTrigger = 100, kMaxGcTrigger = 10000;
constexpr int kMinGcStep = 2, kMaxGcStep = 4096;

// The error value's text, or "" for any other value.
std::string_view ErrorText(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING ? *ToText(L, index) : std::string_view();
}

}  // namespace

int LuaToGameFunc::LoadModule(lua_State* L) {
    const LuaToAddonMgr::AddonPtr addon = LuaToAddonMgr::GetModule(L, Get<std::string>(1));
    // An addon may be found and still have failed to load, so both conditions are tested.
    return Put(addon && addon->m_LoadState != LuaAddon::State::Failed);
}

int LuaToGameFunc::RetryLoadModule(lua_State* L) {
    const LuaToAddonMgr::AddonPtr addon = LuaToAddonMgr::FindAddon(Get<std::string>(1));
    if (!addon) return Put(false);
    // LoadModule reads the same name at 1 and pushes the answer itself. On the other path true
    // says that the script was loaded again, not that it succeeded.
    if (!addon->HasModule()) return LoadModule(L);
    LuaToAddonMgr::LoadModuleScript(addon);
    return Put(true);
}

int LuaToGameFunc::AddonLoadCallback(lua_State*) {
    LuaFunction callback = OptionalFunction(1);
    if (!callback) {
        LuaToAddonMgr::AddonLoadedCallback = nullptr;
        return 0;
    }
    LuaToAddonMgr::AddonLoadedCallback = [callback = std::move(callback)](lua_State* L, const std::string& addon) {
        const LuaStackGuard guard(L);
        // A copy, for the callback may replace itself, and this lambda with it.
        const LuaFunction function = callback;  // NOLINT(performance-unnecessary-copy-initialization)
        // The function has to be on the stack before its argument, so this is a statement of its
        // own: C++ does not fix the order in which the arguments of one call are evaluated.
        const int top = PCallCreate(L, function);
        // The qualified name is needed, since a plain PCall would find this class's own method
        // first.
        LuaRgsHelper::PCall(L, top, Put(addon));
    };
    return 0;
}

int LuaToGameFunc::PCallLuaFile(lua_State* L) {
    // Read before anything is pushed: with fewer than three arguments, index 3 would later belong
    // to a pushed value.
    const bool withEnvironment = IsTable(3);
    const std::string file = Get<std::string>(1);
    const int base = lua_gettop(L);
    if (!LuaToAddonMgr::LoadRawFile(file, kChunkExtension)) return 0;
    if (withEnvironment) {
        lua_pushvalue(L, 3);
        lua_setfenv(L, -2);
    }
    PushTraceback(L);
    lua_insert(L, -2);
    const int handler = base + 1;
    if (lua_pcall(L, 0, LUA_MULTRET, handler) != 0) {
        FWDebugUtil::LogError("[CallLuaFile] failed call file {0}, err {1}", file, ErrorText(L, -1));
        lua_settop(L, base);
        return 0;
    }
    // The results lie above the handler. With three arguments the handler is at 4, so two results
    // bring the top to 6 and 6 - 4 = 2 are returned.
    return lua_gettop(L) - handler;
}

int LuaToGameFunc::PCall(lua_State* L) {
    // Calling nothing is an error of the call, not a count of -1 arguments.
    if (lua_gettop(L) == 0) lua_pushnil(L);
    ReserveStack(L, LUA_MINSTACK);
    PushTraceback(L);
    lua_insert(L, 1);
    // The handler at 1 and the function at 2 are not arguments. PCall(f, a, b) has a top of 4 here
    // and passes 2.
    const bool succeeded = lua_pcall(L, lua_gettop(L) - 2, LUA_MULTRET, 1) == 0;
    if (!succeeded) FWDebugUtil::LogError("[PCall] failed : {0}", ErrorText(L, -1));
    lua_pushboolean(L, succeeded);
    // The status takes the handler's slot, so the script receives true and the results, or false
    // and the error value.
    lua_replace(L, 1);
    return lua_gettop(L);
}

int LuaToGameFunc::Check(lua_State* L) {
    switch (lua_type(L, 1)) {
        case LUA_TNONE:
        case LUA_TNIL: return Put(false);
        case LUA_TBOOLEAN: return Put(lua_toboolean(L, 1) != 0);
        case LUA_TLIGHTUSERDATA: return Put(lua_touserdata(L, 1) != nullptr);
        // Unlike in a Lua condition, 0 counts as false here, while strings, even "", and tables
        // reach the default and count as true.
        case LUA_TNUMBER: return Put(lua_tonumber(L, 1) != 0);
        case LUA_TUSERDATA: return Put(LuaToAddonMgr::Weak::GetObject(1) != nullptr);
        default: return Put(true);
    }
}

int LuaToGameFunc::LuaGcSet(lua_State*) {
    if (lua_isnoneornil(State(), 1)) return PutNil();
    const std::string option = Get<std::string>(1);
    int value = Get<int>(2);
    GlobalTimer* const timer = GlobalTimer::instance.Get();
    if (option == "trigger") {
        value = std::clamp(value, kMinGcTrigger, kMaxGcTrigger);
        if (timer) timer->luaGCTrigger = value;
    } else if (option == "step") {
        value = std::clamp(value, kMinGcStep, kMaxGcStep);
        if (timer) timer->luaGCStep = value;
    } else if (option == "log") {
        if (timer) timer->luaGCLogEnable = value != 0;
    }
    // The script gets back the value after clamping: "trigger" with 50 gives 100, and with 20000
    // gives 10000. An unknown option returns its number unchanged and sets nothing, and without a
    // timer nothing is stored either.
    return Put(value);
}

}  // namespace veldrane::GameMod
