#include "app/scenes/GlueScreen.h"
#include "app/scenes/SceneLoad.h"
#include "app/startup/CameraFade.h"
#include "foundation/FWDebugUtil.h"
#include "luaapi/game/GameFuncArguments.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "luahost/LuaRgsHelper.h"
#include "luahost/frames/K2UI2DParent.h"
#include "luahost/ticks/GlobalTimer.h"
#include "luahost/ticks/LuaGlobalEvent.h"
#include "luahost/ticks/ScriptComponents.h"

namespace veldrane::GameMod {
namespace {

using namespace LuaRgsHelper;

// Scripts cannot choose how long the fade lasts.
constexpr float kFadeSeconds = 0.2f;

// A Lua error in the callback is logged: the fade has no caller to raise it to.
std::function<void()> FadeCallback(LuaFunction callback) {
    if (!callback) return {};
    return [callback = std::move(callback)] {
        lua_State* const L = State();
        if (!L) return;
        const LuaStackGuard guard(L);
        LuaRgsHelper::PCall(L, PCallCreate(L, callback), 0);
    };
}

}  // namespace

int LuaToGameFunc::SceneLoad_Load(lua_State*) {
    if (lua_isnumber(State(), 3)) GlueScreen::glue_conf_s = Get<int>(3);
    SceneLoad::Load(Get<std::string>(1), Get<bool>(2));
    return 0;
}

int LuaToGameFunc::SceneLoad_GetProgress(lua_State*) { return Put(SceneLoad::progress()); }

int LuaToGameFunc::SceneLoad_IsLoading(lua_State*) { return Put(SceneLoad::IsLoading()); }

int LuaToGameFunc::SceneLoad_Preload(lua_State*) {
    SceneLoad::Preload(Get<std::string>(1));
    return 0;
}

int LuaToGameFunc::SceneLoad_PreloadClear(lua_State*) {
    SceneLoad::PreloadClear();
    return 0;
}

int LuaToGameFunc::CameraFade_StartAlphaFade(lua_State*) {
    const auto alpha0 = Get<float>(1);
    const auto endAlpha = Get<float>(2);
    const auto delay = Get<float>(3);
    CameraFade::StartAlphaFade(alpha0, endAlpha, kFadeSeconds, delay, FadeCallback(OptionalFunction(4)));
    return 0;
}

int LuaToGameFunc::InternalCreateTimer(lua_State*) {
    LuaFunction update = OptionalFunction(1);
    if (!update) throw ScriptError("bad timer update function");
    std::string name = Get<std::string>(2);
    // Kept as it is: the enumeration's int holds any kind, and a timer of a kind that no phase runs never ticks.
    // NOLINTNEXTLINE(clang-analyzer-optin.core.EnumCastOutOfRange)
    const auto phase = static_cast<GlobalTimer::TimerType>(Get<int>(3));
    GlobalTimer::instance->CreateTimer(std::move(update), std::move(name), phase);
    return 0;
}

int LuaToGameFunc::InternalGetTimerQueue(lua_State*) {
    const ClientObject* const object = LuaToAddonMgr::Weak::GetObject(1);
    if (!object) {
        FWDebugUtil::LogError("timer queue self pointer is null");
        return 0;
    }
    GameObject* owner = object->As<GameObject>();
    if (const auto component = object->As<Component>()) owner = &component->GetGameObject();
    if (!owner) {
        FWDebugUtil::LogError("timer queue self pointer is bad type : {0} = {1}", object->GetType().Name(),
                              object->ToString());
        return 0;
    }
    return Put(owner->GetOrAddComponent<LuaTimerQueue>().table);
}

int LuaToGameFunc::InternalInsertEvent(lua_State*) {
    const int key = Get<int>(1);
    // Nothing dispatches these handlers; the map's handle releases the one that is replaced.
    if (LuaFunction handler = OptionalFunction(2)) {
        LuaGlobalEvent::m_luaHandlers[key] = std::move(handler);
    } else {
        LuaGlobalEvent::m_luaHandlers.erase(key);
    }
    return 0;
}

int LuaToGameFunc::FlushGold(lua_State*) {
    K2UI2DParent::CallOnEvent("VELDRANE_FLUSH_GOLD");
    return 0;
}

}  // namespace veldrane::GameMod
