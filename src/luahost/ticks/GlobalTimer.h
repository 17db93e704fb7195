// The scripts' frame loop: one component on the application object that runs their timers in each phase of a frame,
// and keeps Lua's collector moving while many engine objects have been pushed.
#pragma once

#include "platform/luabridge/LuaReference.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {
class LuaState;
}

namespace veldrane::GameMod {

class GlobalTimer final : public Behaviour {
public:
    static void Describe(Type<GlobalTimer>& type);

    // A timer of any other kind never runs.
    enum class TimerType : int { Update, LateUpdate, FixedUpdate };

    // The one made last.
    static inline Ref<GlobalTimer> instance;

    // Timers run newest first, until their function answers nil or false, or fails.
    void CreateTimer(LuaFunction update, std::string name, TimerType type);
    // Ends every timer, and every phase for good.
    static void Unload();
    // From any thread: the action runs on the main thread, after the per-frame timers.
    static void Post(std::function<void()> action);

    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

    int tickUpdate = 0;
    int tickLateUpdate = 0;
    int tickFixedUpdate = 0;
    // The count of weak pushes above which the collector is stepped, and the size of a step.
    int luaGCTrigger = 1000;
    int luaGCStep = 64;
    bool luaGCLogEnable = false;

private:
    struct LuaRgsTimer {
        TimerType type;
        int id;
        std::string name;
        LuaFunction update;
    };

    // False when the rest of the phase is to be skipped.
    bool RunPhase(TimerType type, int& counter, std::function<void()> LuaState::* hook);
    void TickUpdater(TimerType type);
    void StepCollector() const;

    std::vector<LuaRgsTimer> timerUpdaters;
    int timerTickerSeed = 0;
    bool unloaded = false;
};

}  // namespace veldrane::GameMod
