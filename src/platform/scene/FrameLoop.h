// One frame of the engine, the same with a window and without. It runs, in this order:
// Input, OnStart, fixed steps, OnUpdate, routines, Tweens, Animation, OnStart, OnLateUpdate, deferred destruction,
// Geometry, Draw, end-of-frame routines, deferred destruction again.
#pragma once

#include <functional>

namespace veldrane {

class Behaviour;

// The points of a frame where the engine's other systems do their work.
enum class FrameStage { Input, Tweens, Animation, Geometry, Draw };

class FrameLoop {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // `seconds` is how long the last frame took. A virtual clock moves on by that much.
    static void Step(float seconds = kFrameSeconds);

    // For the rest of the run. The tasks of one stage run in the order they were added: those made as the program
    // starts, in the order of their files on the link line, which puts higher layers first and orders the files
    // of a layer by path.
    static void AddTask(FrameStage stage, std::function<void()> task);
    // Runs a stage out of turn, as a snapshot does to bring the geometry up to date.
    static void RunStage(FrameStage stage);

    static void NotifyFocus(bool focused);
    static void NotifyPause(bool paused);
    // Marks the application as exiting, calls OnApplicationQuit, then destroys the scene and every asset.
    static void Shutdown();

private:
    friend class Behaviour;
    // Lets a behaviour that has woken start and tick from the next frame.
    static void Join(Behaviour& behaviour);
    static void StartJoined();
    static void EnlistJoined();
    static void RunFixedSteps();
    static void Broadcast(const std::function<void(Behaviour&)>& notify);
};

// Adds a task to every frame when the program starts: `const FrameTask kStepTweens(FrameStage::Tweens, &StepAll);`.
struct FrameTask {
    FrameTask(FrameStage stage, std::function<void()> task) { FrameLoop::AddTask(stage, std::move(task)); }
};

}  // namespace veldrane
