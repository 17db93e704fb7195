/*
 * Drives the Lua side of three frame phases: each counts a tick, calls the Lua state's hook and
 * then walks the timers of its kind. The update phase goes on to drain the posted actions, and the
 * late one steps Lua's collector; both are skipped after Unload or while there is no Lua state.
 * The action queue has a lock because any thread may post, but the timer list has none.
 */
#include "luahost/ticks/GlobalTimer.h"

#include "foundation/FWDebugUtil.h"
#include "foundation/TinyPerf.h"
#include "luahost/binding/Calls.h"
#include "platform/luabridge/LuaState.h"

#include <deque>
#include <mutex>

namespace veldrane::GameMod {
namespace {

const RegisteredType<GlobalTimer> kGlobalTimerType;

std::mutex gQueueLock;
std::deque<std::function<void()>> gQueue;

// Moves the oldest action out under the lock and returns it to be run after the lock is released,
// so an action can itself call Post without a deadlock.
std::optional<std::function<void()>> TakeAction() {
    const std::scoped_lock lock(gQueueLock);
    if (gQueue.empty()) return std::nullopt;
    std::function<void()> action = std::move(gQueue.front());
    gQueue.pop_front();
    return action;
}

// Counts in unsigned, where overflow is defined: 2147483647 goes on to -2147483648.
void Advance(int& counter) { counter = static_cast<int>(static_cast<unsigned>(counter) + 1); }

}  // namespace

void GlobalTimer::Describe(Type<GlobalTimer>& type) { type.Base<Behaviour>(); }

void GlobalTimer::OnCreate() { instance = this; }

void GlobalTimer::OnDestroy() {
    // A newer component may have taken over `instance`, and the end of an older one must not clear
    // it.
    if (instance == this) instance = nullptr;
}

void GlobalTimer::CreateTimer(LuaFunction update, std::string name, TimerType type) {
    Advance(timerTickerSeed);
    timerUpdaters.push_back({type, timerTickerSeed, std::move(name), std::move(update)});
}

void GlobalTimer::Unload() {
    if (!instance) return;
    instance->timerUpdaters.clear();
    instance->unloaded = true;
}

void GlobalTimer::Post(std::function<void()> action) {
    const std::scoped_lock lock(gQueueLock);
    gQueue.push_back(std::move(action));
}

void GlobalTimer::OnUpdate() {
    // A skipped phase leaves the posted actions queued for a later update. Otherwise the loop runs
    // until the queue is empty, so an action posted by another action still runs in this frame.
    if (!RunPhase(TimerType::Update, tickUpdate, &LuaState::onUpdate)) return;
    while (const auto action = TakeAction()) (*action)();
}

void GlobalTimer::OnLateUpdate() {
    if (RunPhase(TimerType::LateUpdate, tickLateUpdate, &LuaState::onLateUpdate)) StepCollector();
}

void GlobalTimer::OnFixedUpdate() { RunPhase(TimerType::FixedUpdate, tickFixedUpdate, &LuaState::onFixedUpdate); }

bool GlobalTimer::RunPhase(TimerType type, int& counter, std::function<void()> LuaState::* hook) {
    if (unloaded) return false;
    // The tick counts even while there is no Lua state, but no longer after Unload.
    Advance(counter);
    LuaState* const state = LuaToAddonMgr::mScriptMgr;
    if (!state) return false;
    if (state->*hook) (state->*hook)();
    TickUpdater(type);
    return true;
}

// A timer can add timers, which land behind the walk, or unload them all.
void GlobalTimer::TickUpdater(TimerType type) {
    // Going from the back, an erased entry shifts only entries already visited: of timers 0, 1 and
    // 2, erasing 1 moves 2 into its place, and the walk goes on to 0.
    for (size_t i = timerUpdaters.size(); i-- > 0 && !unloaded;) {
        if (timerUpdaters[i].type != type) continue;
        // A copy, because the call may add timers and so reallocate the vector, or clear it, while
        // the function is still running.
        const LuaFunction update = timerUpdaters[i].update;
        // Unload during the call has emptied the vector, so `i` would no longer be a valid
        // position to erase.
        if (!LuaRgsHelper::RCall<bool>(update) && !unloaded) timerUpdaters.erase(timerUpdaters.begin() + i);
    }
}

void GlobalTimer::StepCollector() const {
    int& weakPush = LuaToAddonMgr::Weak::TypeInfo_Weak::weakPush;
    if (weakPush <= luaGCTrigger) return;
    const int before = LuaToAddonMgr::mTranslator->Count();
    {
        const Orlin::TinyPerf perf("Weak force GC", luaGCLogEnable);
        const bool cycleEnded = LuaToAddonMgr::mScriptMgr->CollectGarbage(LUA_GCSTEP, luaGCStep) == 1;
        // Until a step ends a cycle the count stays above the trigger, so each late update takes
        // another step. After the reset, with the default trigger, 1001 new weak pushes are needed
        // to begin again.
        if (cycleEnded) weakPush = 0;
    }
    const int left = LuaToAddonMgr::mTranslator->Count();
    if (luaGCLogEnable) FWDebugUtil::Log("Weak force GC diff : {0}/{1}", before - left, left);
}

}  // namespace veldrane::GameMod
