// The move of a bubble between the shooter's two slots.
#pragma once

#include "platform/core/Maths.h"
#include "platform/tween/Tweens.h"

namespace veldrane {

class BubbleWidget;
class GameObject;

struct SlotMove {
    static constexpr float kSeconds = 0.3f;

    // Plays from the start of the sequence.
    void AddTo(Sequence sequence, const BubbleWidget& bubble) const;

    const GameObject& from;
    const GameObject& to;
    // How far the way bends out at its middle, in world units.
    Vec2 bend;
    // The bubble's scale on arrival.
    float scale = 1;
    PathKind kind = PathKind::Linear;
};

}  // namespace veldrane
