// A component with an enabled flag, callbacks and routines. An exception that leaves a callback is logged, and the
// frame goes on. The components of a template get no callbacks.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Transform.h"

namespace veldrane {

struct RunningRoutine;

// Where a move took an object: from its old parent to its new one, either none for a root (or gone since).
struct ParentChange {
    Ref<Transform> from;
    Ref<Transform> to;
};

class Behaviour : public Component {
public:
    static void Describe(Type<Behaviour>& type);

    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // Between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return mLive; }

    // Lets a behaviour with nothing to do skip its three per-frame callbacks at no cost, without being disabled.
    void SetTicking(bool ticking);

    // Runs the first step at once. Routines end when the object is switched off or the behaviour destroyed, but not
    // when it is merely disabled. On an object that is off nothing starts, and a warning is logged.
    RoutineHandle StartRoutine(Routine routine);
    // The name must be a literal. Several routines may share one.
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    // Stopping the routine that is running takes effect when its step returns.
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    // A routine that only waits, in scaled time, and calls.
    RoutineHandle CallAfter(float seconds, std::function<void()> action);

    // Once, when the object is first active, even if the behaviour is disabled. Template fields and references are
    // set by then. Inside Instantiate or AddComponent for an active object.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, after the first OnEnable: before this frame's late callbacks, or else at the start of the next frame. The
    // per-frame callbacks begin with the next frame.
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    // Only after OnCreate. The object, its other components and its children can still be read.
    virtual void OnDestroy() {}

    // The object or one of its ancestors has a new parent. Only while enabled.
    virtual void OnParentChanged(const ParentChange& /*change*/) {}
    // Only after WatchTransform, and while enabled: the world matrix has gone stale. Not called again before someone
    // has read it. It runs in the middle of the change, so it may only take a note.
    virtual void OnTransformChanged() {}

    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    void OnFieldSet() override { Refresh(); }

protected:
    Behaviour() = default;
    void WatchTransform();
    void TearDown() override;

private:
    friend class FrameLoop;
    friend class GameObject;
    friend class RoutineRunner;
    friend class TickList;

    // Brings the callbacks in line with the flags of the behaviour and its object.
    void Refresh();
    void Retire();

    std::vector<RunningRoutine*> mRoutines;
    bool mEnabled = true;
    bool mTicking = true;
    bool mCreated = false;
    bool mStarted = false;
    bool mLive = false;
    bool mRetired = false;
    bool mJoining = false;
    uint8_t mTickLists = 0;
};

}  // namespace veldrane
