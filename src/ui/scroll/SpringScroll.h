// Delivers an offset to the scroll view of its object over several frames, and disables itself when it has arrived.
#pragma once

#include "ui/scroll/K7UIScrollView.h"

namespace veldrane {

class SpringScroll final : public Behaviour {
public:
    static void Describe(Type<SpringScroll>& type);

    // Adds the component when it is missing. A running spring starts over, counting from where the content is now.
    static SpringScroll& Begin(GameObject& go, const Vec3& constraint, float strength, K7UIScrollView::SideEffect side);
    // Only the sides that have content can spring.
    void SetSpringDrag(K7UIScrollView::SideEffect side);

    void OnUpdate() override;

    Vec3 target{0};
    float strength = 10;

private:
    void SpringDrag_OnRoll(K7UIScrollView& view);

    // How much of the target has been delivered.
    Vec3 mLastPos{0};
    bool mRolls = false;
};

}  // namespace veldrane
