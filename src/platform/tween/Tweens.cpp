/*
 * Creates tweens and passes searches by key on to TweenEngine. Every tween made here ends up in
 * Make, which takes a node from the pool and files it under its owner. Rotations, punches and
 * paths then switch the node's motion, which decides how the stored goal is read. This has to
 * happen before the first step, when the node is measured.
 */
#include "platform/tween/Tweens.h"

#include "platform/scene/Transform.h"
#include "platform/tween/TweenEngine.h"

namespace veldrane {
namespace {

// Only for handles that were made a moment ago, since the result of Resolve is not checked.
TweenNode& NodeOf(const Tween& tween) { return *TweenEngine::Get().Resolve(tween); }

Tween WithMotion(Tween tween, TweenMotion motion) {
    NodeOf(tween).motion = motion;
    return tween;
}

Tween Along(Tween move, std::span<const Vec3> points, PathKind kind) {
    NodeOf(move).path.SetPoints(points, kind);
    return WithMotion(move, TweenMotion::Path);
}

// A full turn leaves an angle a hair under 360, from where the next raw turn would be twice as long.
Vec3 SettledAngles(const Transform& transform) {
    constexpr float kAlmostFullTurn = 359.99f;
    Vec3 angles = transform.LocalEulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
        // A start of 359.995 counts as 0, so a raw turn to -360 covers 360 degrees and not
        // 719.995.
        if (angles[axis] > kAlmostFullTurn) angles[axis] = 0;
    }
    return angles;
}

void TurnBy(Transform& transform, const Vec3& degrees) {
    // Normalizing keeps the rounding errors of many small turns from piling up in the rotation.
    transform.SetLocalRotation(glm::normalize(transform.LocalRotation() * RotationFromEuler(degrees)));
}

Tween ScaleAxis(Transform& transform, int axis, float scale, float seconds) {
    const auto get = [axis](Transform& self) { return self.LocalScale()[axis]; };
    const auto set = [axis](Transform& self, float value) {
        // The scale is read afresh for each write, so tweens of different axes can run on one
        // transform without undoing each other.
        Vec3 changed = self.LocalScale();
        changed[axis] = value;
        self.SetLocalScale(changed);
    };
    return Tweens::To(transform, get, set, scale, seconds);
}

}  // namespace

void Tweens::SetCapacity(int tweens, int sequences) {
    // Tweens and sequences share one pool. A negative sum would turn into a huge size_t, hence the
    // floor of 0.
    TweenEngine::Get().Reserve(static_cast<size_t>(std::max(tweens + sequences, 0)));
}

Tween Tweens::Make(Object& owner, TweenProperty property, const Vec4& from, const Vec4& to, float seconds) {
    TweenNode& node = TweenEngine::Get().Acquire();
    node.owner = owner;
    node.property = std::move(property);
    node.from = from;
    // Kept as given, because its meaning depends on the motion; Measure works out the real end.
    // `from` counts only without a getter, as Measure overwrites it otherwise.
    node.goal = to;
    node.duration = TweenNode::Seconds(seconds);
    // The owner is the first target, so a search by the owner finds the tween unless the caller
    // sets another target.
    return TweenEngine::HandleOf(node).SetTarget(owner);
}

Sequence Tweens::NewSequence() {
    // A sequence gets no owner; whether it is orphaned depends on its target and its members.
    return Sequence(WithMotion(TweenEngine::HandleOf(TweenEngine::Get().Acquire()), TweenMotion::Sequence));
}

Tween Tweens::Move(Transform& transform, const Vec3& world, float seconds) {
    return To(transform, &Transform::Position, &Transform::SetPosition, world, seconds);
}

Tween Tweens::LocalMove(Transform& transform, const Vec3& local, float seconds) {
    return To(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, local, seconds);
}

Tween Tweens::Scale(Transform& transform, const Vec3& scale, float seconds) {
    return To(transform, &Transform::LocalScale, &Transform::SetLocalScale, scale, seconds);
}

Tween Tweens::ScaleX(Transform& transform, float scale, float seconds) {
    return ScaleAxis(transform, 0, scale, seconds);
}

Tween Tweens::ScaleY(Transform& transform, float scale, float seconds) {
    return ScaleAxis(transform, 1, scale, seconds);
}

Tween Tweens::LocalRotate(Transform& transform, const Vec3& degrees, float seconds, RotateMode mode) {
    if (mode == RotateMode::Add) {
        // There is no getter, so the count starts at 0 and TurnBy receives differences. For 90
        // degrees, going from an eased 0.5 to 0.75 turns by another 22.5, on top of whatever else
        // has turned the object meanwhile.
        return WithMotion(FromTo(transform, &TurnBy, Vec3(0), degrees, seconds), TweenMotion::Steps);
    }
    // The shortest way may end outside 0..360: from 350 to 10 the angle runs up to 370, while a
    // raw turn runs down through 340 degrees.
    return WithMotion(To(transform, &SettledAngles, &Transform::SetLocalEulerAngles, degrees, seconds),
                      mode == RotateMode::Shortest ? TweenMotion::ShortestAngles : TweenMotion::Straight);
}

Tween Tweens::PunchPosition(Transform& transform, const Vec3& punch, float seconds) {
    // LocalMove only lends its getter and setter here. As a punch, the vector is an offset from
    // the start and not a place to go to.
    return WithMotion(LocalMove(transform, punch, seconds), TweenMotion::Punch);
}

Tween Tweens::Path(Transform& transform, std::span<const Vec3> world, float seconds, PathKind kind) {
    // The zero vector is a filler: with this motion the values come from the path alone.
    return Along(Move(transform, Vec3(0), seconds), world, kind);
}

Tween Tweens::LocalPath(Transform& transform, std::span<const Vec3> local, float seconds, PathKind kind) {
    return Along(LocalMove(transform, Vec3(0), seconds), local, kind);
}

int Tweens::Kill(TweenKey key) {
    return TweenEngine::Get().ForEachMatch(key, [](TweenNode& node) { TweenEngine::Get().Kill(node); });
}

int Tweens::Complete(TweenKey key, InnerCallbacks inner) {
    return TweenEngine::Get().ForEachMatch(key, [inner](TweenNode& node) { TweenEngine::Get().Complete(node, inner); });
}

int Tweens::CompleteAndKill(TweenKey key, InnerCallbacks inner) {
    return TweenEngine::Get().ForEachMatch(key, [inner](TweenNode& node) {
        // Completing comes first, so that a tween with an end reaches its final value before it is
        // killed.
        TweenEngine::Get().Complete(node, inner);
        TweenEngine::Get().Kill(node);
    });
}

bool Tweens::IsTweening(TweenKey key) {
    bool playing = false;
    // A tween that has finished but is still alive matches the key without counting as playing.
    TweenEngine::Get().ForEachMatch(key, [&playing](TweenNode& node) { playing |= !node.finished; });
    return playing;
}

void Tweens::KillAll() { TweenEngine::Get().KillAll(); }

int Tweens::AliveCount() { return TweenEngine::Get().AliveCount(); }

}  // namespace veldrane
