/*
 * Turns the object about its z axis, from OnUpdate while the per-frame flag is on, or from a
 * coroutine begun by Play. Wait reaches the coroutine through a driver that both share. Each Play
 * makes a new driver, so Wait no longer reaches the routines started before it.
 */
#include "luahost/ticks/Rotate2DComponent.h"

#include "luahost/LuaToAddonMgr.h"
#include "platform/core/Time.h"

namespace veldrane::GameMod {
namespace {

const RegisteredType<Rotate2DComponent> kRotate2DComponentType;

constexpr float kMillisecondsPerSecond = 1000;

// Unsigned, because the clock wraps.
uint32_t Now() { return static_cast<uint32_t>(LuaToAddonMgr::GetTickCount()); }

}  // namespace

// A negative wait counts as zero. With the clock at 1000, 1.5 seconds gives a tick of 2500.
YOWaitSeconds::YOWaitSeconds(float seconds)
    : tick(Now() + static_cast<uint32_t>(TruncateTo(std::max(seconds, 0.0f) * kMillisecondsPerSecond))) {}

// The signed difference copes with a wrap: at clock 4294967290 a tick of 5 gives -11, so not yet
// done. This holds for waits shorter than 2^31 milliseconds, about 24 days.
bool YOWaitSeconds::isDone() const { return static_cast<int32_t>(Now() - tick) >= 0; }

void Rotate2DComponent::Describe(Type<Rotate2DComponent>& type) {
    type.Base<Behaviour>()
        .Field("YO_angleSpeed", &Rotate2DComponent::YO_angleSpeed)
        .Field("YO_angleUpdate", &Rotate2DComponent::YO_angleUpdate);
}

void Rotate2DComponent::Play() {
    YO = std::make_shared<YOCoroutine>();
    YO_angleUpdate = false;
    StartRoutine(Start(YO));
}

void Rotate2DComponent::PlayUpdate() {
    YO_angleUpdate = true;
    StopAllRoutines();
}

void Rotate2DComponent::Wait(float seconds) {
    // Replaces a wait that the routine has not picked up yet; one it is already polling runs out
    // first. Before the first Play this does nothing.
    if (YO) YO->GO_wait = std::make_unique<YOWaitSeconds>(seconds);
}

void Rotate2DComponent::OnUpdate() {
    if (YO_angleUpdate) RotatePerFrame();
}

Routine Rotate2DComponent::Start(std::shared_ptr<YOCoroutine> driver) {
    for (bool stepPending = true;;) {
        // Moving the wait out leaves the driver's slot null, so each wait is served once and a new
        // one can be set meanwhile.
        if (const std::unique_ptr<YieldObject> wait = std::move(driver->GO_wait)) {
            while (!wait->isDone()) {
                stepPending = true;
                co_yield kNextFrame;
            }
        }
        // Only every second pass yields. The first pass steps at once, the second yields and then
        // steps, and the third steps without yielding, which makes two steps for each frame
        // resumed. The frame in which a wait ends gets one.
        stepPending = !stepPending;
        if (stepPending) co_yield kNextFrame;
        RotatePerFrame();
    }
}

void Rotate2DComponent::RotatePerFrame() {
    Transform& transform = GetTransform();
    const Quat step = RotationAboutZ(YO_angleSpeed * Time::SmoothDelta());
    // Rounding errors would otherwise pile up into a change of size.
    transform.SetLocalRotation(glm::normalize(transform.LocalRotation() * step));
}

}  // namespace veldrane::GameMod
