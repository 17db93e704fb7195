/*
 * Gives scripts a per-frame callback, a timer table and an integer tag, each as a registered
 * component. On destruction the callback component drops its Lua function, while the timer queue
 * lets its table's own function clean up, unless the application is exiting or Lua is unloading.
 */
#include "luahost/ticks/ScriptComponents.h"

#include "foundation/GameGlobal.h"
#include "luahost/binding/Calls.h"

namespace veldrane::GameMod {
namespace {

const RegisteredType<UpdateComponent> kUpdateComponentType;
const RegisteredType<LuaTimerQueue> kLuaTimerQueueType;
const RegisteredType<GameIndexComponent> kGameIndexComponentType;

}  // namespace

void UpdateComponent::Describe(Type<UpdateComponent>& type) { type.Base<Behaviour>(); }

void UpdateComponent::OnUpdate() {
    if (fnUpdate) LuaRgsHelper::VCall(fnUpdate);
}

void UpdateComponent::OnDestroy() { fnUpdate = {}; }

void LuaTimerQueue::Describe(Type<LuaTimerQueue>& type) { type.Base<Behaviour>(); }

LuaTimerQueue::LuaTimerQueue() {
    // Made without a Lua state, the component keeps a null table, and its destruction then calls
    // nothing.
    if (LuaToAddonMgr::m_L) table = LuaRgsTableX();
}

void LuaTimerQueue::DestroyData() {
    // Emptied before the call, so a second pass through here finds no table and the function runs
    // once at most.
    const LuaRgsTableX queue = std::exchange(table, nullptr);
    if (!queue || GameGlobal::IsAppExit || LuaToAddonMgr::IsUnload()) return;

    lua_State* const L = LuaToAddonMgr::m_L;
    const LuaRgsTableX::GuardL guard = queue.MakeGuard();
    PushTraceback(L);
    // The traceback handler is on top, so index -2 is the table beneath it.
    lua_rawgeti(L, -2, 1);
    if (lua_isnil(L, -1)) return;
    queue.Push();
    LuaToAddonMgr::CallFunction(1, 0);
}

void GameIndexComponent::Describe(Type<GameIndexComponent>& type) {
    type.Base<Behaviour>().Field("gameId", &GameIndexComponent::gameId);
}

}  // namespace veldrane::GameMod
