/*
 * Turns calls on a handle into changes to the node behind it, which is looked up afresh each time.
 * Plain settings are written straight to the node; id, target, killing and completing go through
 * TweenEngine, which has to keep its index and lists in step.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenEngine.h"

namespace veldrane {

TweenNode* Tween::Node() const { return TweenEngine::Get().Resolve(*this); }

Tween Tween::SetId(TweenKey id) const {
    if (TweenNode* node = Node()) TweenEngine::Get().SetId(*node, id);
    return *this;
}

Tween Tween::SetTarget(Object& target) const {
    if (TweenNode* node = Node()) TweenEngine::Get().SetTarget(*node, target);
    return *this;
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
    if (TweenNode* node = Node()) {
        node->ease = ease;
        node->overshoot = overshoot;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // Step subtracts the delay from the elapsed time on every frame, so changing it on a running
    // tween moves its position: with 1 second elapsed, going from 0 to 0.25 puts it back at 0.75.
    if (TweenNode* node = Node()) node->delay = TweenNode::Seconds(seconds);
    return *this;
}

Tween Tween::SetLoops(int count, LoopKind kind) const {
    if (TweenNode* node = Node(); node && !node->sequence) {
        // A count of -5 becomes kLoopForever and 0 becomes 1. A member of a sequence keeps its
        // count, because its slot was sized with it.
        node->loops = count < 0 ? kLoopForever : std::max(count, 1);
        node->loopKind = kind;
    }
    return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) const {
    if (TweenNode* node = Node(); node && !node->sequence) node->speedBased = speedBased;
    return *this;
}

Tween Tween::SetSnapping(bool snapping) const {
    if (TweenNode* node = Node()) node->snapping = snapping;
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    if (TweenNode* node = Node()) node->autoKill = autoKill;
    return *this;
}

Tween Tween::OnComplete(TweenCallback callback) const {
    if (TweenNode* node = Node()) node->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(TweenCallback callback) const {
    if (TweenNode* node = Node()) node->onUpdate = std::move(callback);
    return *this;
}

bool Tween::IsAlive() const { return Node() != nullptr; }

bool Tween::IsPlaying() const {
    const TweenNode* node = Node();
    return node && !node->finished;
}

WaitUntil Tween::WaitForCompletion() const {
    // Holds a copy of the handle, not the node: ending a tween changes the node's generation, so
    // the wait is over even if the node already serves another tween.
    return {[tween = *this] { return !tween.IsPlaying(); }};
}

void Tween::Kill() const {
    if (TweenNode* node = Node()) TweenEngine::Get().Kill(*node);
}

void Tween::Complete(InnerCallbacks inner) const {
    if (TweenNode* node = Node()) TweenEngine::Get().Complete(*node, inner);
}

}  // namespace veldrane
