// What TouchInputProvider hands fingers to. Positions are screen pixels from the bottom left.
#pragma once

#include "platform/core/Maths.h"

namespace veldrane {

class ITouchEvent {
public:
    // Unregisters, so that the provider never calls a handler that is gone.
    virtual ~ITouchEvent();

    // True takes the finger. Only a handler that took it gets its moves and its end.
    virtual bool OnTouchBegin(int fingerId, Vec2 position) = 0;
    // Every frame, also while the finger rests.
    virtual void OnTouchMove(int fingerId, Vec2 position) = 0;
    virtual void OnTouchEnd(int fingerId, Vec2 position) = 0;
};

}  // namespace veldrane
