/*
 * Turns changes in a behaviour's flags, its object and its lifetime into callbacks. Refresh works
 * out whether the behaviour should be live and acts only when that differs from mLive, while
 * Retire ends it for good. Going live also joins FrameLoop, which gives OnStart and the per-frame
 * callbacks later. Routines run in RoutineRunner, and mRoutines lists those that belong to the
 * behaviour.
 */
#include "platform/scene/Behaviour.h"

#include "platform/core/EngineLog.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/RoutineRunner.h"

namespace veldrane {
namespace {

const RegisteredType<Behaviour> kBehaviourType;

Routine CoCallAfter(float seconds, std::function<void()> action) {
    co_yield WaitForSeconds{seconds};
    action();
}

}  // namespace

void Behaviour::Describe(Type<Behaviour>& type) {
    type.Base<Component>().Engine().Field("enabled", &Behaviour::mEnabled);
}

void Behaviour::SetEnabled(bool enabled) {
    if (std::exchange(mEnabled, enabled) != enabled) Refresh();
}

void Behaviour::SetTicking(bool ticking) {
    // One that is not live joins when Refresh wakes it. Switching off needs nothing here, since
    // TickList::Run drops it.
    if (std::exchange(mTicking, ticking) != ticking && ticking && mLive) FrameLoop::Join(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }

RoutineHandle Behaviour::StartRoutine(std::string_view name, Routine routine) {
    // Retire sets mRetired before it calls OnDisable and OnDestroy, so neither can leave a new
    // routine behind.
    if (mRetired || !GetGameObject().ActiveInHierarchy()) {
        EngineLog::Warning(fmt::format("{} cannot start a routine while it is switched off", ToString()));
        return {};
    }
    return RoutineRunner::Start(*this, name, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { RoutineRunner::Stop(handle); }

void Behaviour::StopRoutine(std::string_view name) {
    // Each stop changes the list.
    const auto next = [&] { return std::ranges::find(mRoutines, name, &RunningRoutine::name); };
    for (auto found = next(); found != mRoutines.end(); found = next()) StopRoutine((*found)->handle);
}

// Relies on each stop taking its routine out of mRoutines at once.
void Behaviour::StopAllRoutines() {
    while (!mRoutines.empty()) StopRoutine(mRoutines.back()->handle);
}

RoutineHandle Behaviour::CallAfter(float seconds, std::function<void()> action) {
    return StartRoutine(CoCallAfter(seconds, std::move(action)));
}

void Behaviour::WatchTransform() {
    auto& watchers = GetTransform().mWatchers;
    if (std::ranges::find(watchers, this) == watchers.end()) watchers.push_back(this);
}

void Behaviour::TearDown() {
    Retire();
    std::erase(GetTransform().mWatchers, this);
    Component::TearDown();
}

void Behaviour::Refresh() {
    const GameObject& object = GetGameObject();
    if (mRetired) return;
    if (!object.ActiveInHierarchy()) {
        StopAllRoutines();
    } else if (!std::exchange(mCreated, true)) {
        RunGuarded([this] { OnCreate(); });
    }

    // Asked afresh: OnCreate may have changed any of them.
    const bool live = !mRetired && mEnabled && object.ActiveInHierarchy();
    // mLive changes before the callback, so a SetEnabled inside OnEnable or OnDisable compares
    // against the new state.
    if (std::exchange(mLive, live) == live) return;
    if (live) FrameLoop::Join(*this);
    RunGuarded([this, live] { live ? OnEnable() : OnDisable(); });
}

void Behaviour::Retire() {
    // Set first, so that a second call does nothing and a Refresh from these callbacks returns
    // early.
    if (std::exchange(mRetired, true)) return;
    StopAllRoutines();
    if (std::exchange(mLive, false)) RunGuarded([this] { OnDisable(); });
    if (mCreated) RunGuarded([this] { OnDestroy(); });
}

}  // namespace veldrane
