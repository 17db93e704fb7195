/*
 * Turns the progress of a single tween into values of its property. Measure fixes the start, the
 * end and the duration, and after that Apply gets a value from ValueAt and hands it to the setter.
 * Both use the owner unchecked, so the caller has to ask IsOrphaned first.
 */
#include "platform/tween/TweenNode.h"

#include <glm/common.hpp>

namespace veldrane {
namespace {

constexpr float kPunchOutShare = 1.0f / 3.0f;

float PunchReach(float progress) {
    // Reaches 1 at a third of the time and falls back to 0 at the end: progress 2/3 is half of the
    // way back, where OutQuad gives 0.75 and the reach is 0.25.
    if (progress < kPunchOutShare) return Eased(Ease::OutQuad, progress / kPunchOutShare);
    return 1 - Eased(Ease::OutQuad, (progress - kPunchOutShare) / (1 - kPunchOutShare));
}

}  // namespace

bool TweenNode::IsOrphaned() const {
    if (!target.IsNone() && !target) return true;
    if (!IsSequence()) return !owner;

    bool hasMembers = false;
    for (const SequenceEntry& entry : entries) {
        if (!entry.member) continue;
        if (!entry.member->IsOrphaned()) return false;
        hasMembers = true;
    }
    // A sequence of callbacks alone, or an empty one, has nothing to lose and is not orphaned.
    return hasMembers;
}

void TweenNode::Measure() {
    if (IsSequence()) return;
    if (property.get) from = property.get(*owner);

    to = motion == TweenMotion::Punch ? from + goal : goal;
    if (motion == TweenMotion::ShortestAngles) {
        for (int axis = 0; axis < 3; ++axis) to[axis] = from[axis] + DeltaAngle(from[axis], goal[axis]);
    }
    if (motion == TweenMotion::Path) path.StartAt(from);

    // Until here `duration` holds units per second: a way of 10 at speed 5 becomes 2 seconds.
    // Clearing the flag keeps a second call from dividing again.
    if (std::exchange(speedBased, false)) {
        const float way = motion == TweenMotion::Path ? path.Length() : glm::distance(from, to);
        duration = duration > 0 ? Seconds(way / duration) : 0;
    }
}

Vec4 TweenNode::ValueAt(float progress) const {
    if (motion == TweenMotion::Punch) return from + goal * PunchReach(progress);
    const float eased = Eased(ease, progress, overshoot);
    if (motion == TweenMotion::Path) return {path.At(eased), 0};
    // The end is returned as stored, because the sum could miss it by a rounding error.
    return eased == 1 ? to : from + (to - from) * eased;
}

void TweenNode::Apply(float progress) {
    Vec4 value = ValueAt(progress);
    if (snapping) value = RoundEven(value);
    // The setter gets only what was added since the last call: after 30, a value of 45 hands over
    // 15. Going backward hands over negative steps.
    if (motion == TweenMotion::Steps) value -= std::exchange(delivered, Vec4(value));
    property.set(*owner, value);
}

}  // namespace veldrane
