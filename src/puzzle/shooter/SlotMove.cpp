/*
 * Adds a path tween and a scale tween to a sequence, both at time 0 so that they run together.
 */
#include "puzzle/shooter/SlotMove.h"

#include "boardview/bubble/BubbleWidget.h"

namespace veldrane {

void SlotMove::AddTo(Sequence sequence, const BubbleWidget& bubble) const {
    Transform& transform = bubble.GetTransform();
    const float z = transform.Position().z;
    const Vec3 start = from.GetTransform().Position();
    const Vec2 end = to.GetTransform().Position();
    // Slots at x 0 and 2 with a bend of (0, 1) put the middle point at (1, 1).
    const std::array path{start, Vec3((Vec2(start) + end) * 0.5f + bend, z), Vec3(end, z)};
    sequence.Insert(0, Tweens::Path(transform, path, kSeconds, kind))
        .Insert(0, Tweens::Scale(transform, Vec3(scale), kSeconds));
}

}  // namespace veldrane
