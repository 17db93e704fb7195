#include "ui/scroll/SpringScroll.h"

#include "foundation/RealTime.h"
#include "platform/widgets/Spring.h"

namespace veldrane {
namespace {

const RegisteredType<SpringScroll> kSpringScrollType;

// In pixels: the smallest step that is worth delivering, and how near counts as arrived.
constexpr float mThresholdInst = 0.005f;

}  // namespace

void SpringScroll::Describe(Type<SpringScroll>& type) {
    type.Base<Behaviour>().Field("target", &SpringScroll::target).Field("strength", &SpringScroll::strength);
}

SpringScroll& SpringScroll::Begin(GameObject& go, const Vec3& constraint, float strength,
                                  K7UIScrollView::SideEffect side) {
    auto& spring = go.GetOrAddComponent<SpringScroll>();
    spring.target = constraint;
    spring.strength = strength;
    spring.mLastPos = Vec3(0);
    spring.SetSpringDrag(side);
    spring.SetEnabled(true);
    return spring;
}

void SpringScroll::SetSpringDrag(K7UIScrollView::SideEffect side) {
    mRolls = side == K7UIScrollView::SideEffect::ScrollUpDown || side == K7UIScrollView::SideEffect::ScrollLoop;
}

void SpringScroll::OnUpdate() {
    auto* view = GetComponent<K7UIScrollView>();
    if (!view || !mRolls) return SetEnabled(false);
    SpringDrag_OnRoll(*view);
}

void SpringScroll::SpringDrag_OnRoll(K7UIScrollView& view) {
    const Vec3 after = SpringApproach(mLastPos, target, strength, RealTime::deltaTime());
    const Vec3 step = after - std::exchange(mLastPos, after);
    if (glm::length(step) > mThresholdInst && view.MoveRelative(step)) view.SpringDrag();
    if (IsDestroyed() || glm::distance(mLastPos, target) > mThresholdInst) return;

    SetEnabled(false);
    // This frame's step, not the distance that is left: a spring may end a pixel short.
    view.MoveRelative(step);
    view.SpringDrag();
}

}  // namespace veldrane
