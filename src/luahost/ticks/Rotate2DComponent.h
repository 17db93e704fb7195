// Spins its object about the forward axis, either once a frame or from a routine that can be paused. The routine takes
// two steps a frame, and scripts' speeds are tuned to that.
#pragma once

#include "platform/scene/Behaviour.h"

#include <memory>

namespace veldrane::GameMod {

// A wait that the waiting routine polls.
class YieldObject {
public:
    virtual ~YieldObject() = default;
    virtual bool isDone() const = 0;
};

// Over when the Lua host's millisecond clock reaches `tick`.
class YOWaitSeconds final : public YieldObject {
public:
    explicit YOWaitSeconds(float seconds);
    bool isDone() const override;

private:
    uint32_t tick;
};

class Rotate2DComponent final : public Behaviour {
public:
    static void Describe(Type<Rotate2DComponent>& type);
    static Rotate2DComponent& CheckArg(GameObject& object) { return object.GetOrAddComponent<Rotate2DComponent>(); }

    // Starts one more routine; those started earlier go on.
    void Play();
    // Switches to one step a frame.
    void PlayUpdate();
    // Stops the routines only.
    void Stop() { StopAllRoutines(); }
    // Pauses the routine that was started last.
    void Wait(float seconds);

    void OnUpdate() override;

    // Degrees a second.
    float YO_angleSpeed = 0;
    bool YO_angleUpdate = false;

private:
    // What a running routine shares with its component.
    struct YOCoroutine {
        std::unique_ptr<YieldObject> GO_wait;
    };

    Routine Start(std::shared_ptr<YOCoroutine> driver);
    void RotatePerFrame();

    std::shared_ptr<YOCoroutine> YO;
};

}  // namespace veldrane::GameMod
