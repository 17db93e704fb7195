// Reads the touches once a frame, or the mouse buttons when there are none, and hands each finger to the registered
// handlers. Several handlers may take one finger, and any of them may register or unregister inside a callback.
#pragma once

#include "foundation/touch/ITouchEvent.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

class TouchInputProvider final : public Behaviour {
public:
    static void Describe(Type<TouchInputProvider>& type);

    static inline Ref<TouchInputProvider> instance;

    static void Init();
    // Handlers are offered a finger in the order they registered. Null is fine for both.
    static void RegisterTouch(ITouchEvent* handler);
    static void UnregisterTouch(ITouchEvent* handler);

    static void OnTouchBegin(int fingerId, Vec2 position);
    static void OnTouchMove(int fingerId, Vec2 position);
    static void OnTouchEnd(int fingerId, Vec2 position);

    // An exception from a handler is logged by the engine and drops the rest of the frame's input.
    void OnUpdate() override;
};

}  // namespace veldrane
