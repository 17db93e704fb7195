// Turns drags, momentum, the wheel and clamping into whole-pixel moves for the content below its clipping panel, a list
// or a pager. It moves nothing itself, and is inert until that content has hooked itself up.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/WidgetGeometry.h"
#include "ui/DragPlane.h"

namespace veldrane {

class K7UIScrollEndless;
class K7UIScrollObjects;
class Panel;

class K7UIScrollView final : public Behaviour {
public:
    // ScrollUpDown drives a list and ScrollLoop a pager. The other two have no content of their own and no spring.
    enum class SideEffect { None, ScrollUpDown, ScrollLoop, ScrollTile };
    // Only MomentumAndSpring lets a drag pull the content out of the panel.
    enum class DragEffect { None, Momentum, MomentumAndSpring };
    enum class ShowCondition { Always, OnlyIfNeeded, WhenDragging };

    static void Describe(Type<K7UIScrollView>& type);

    // Finds the content that `side` asks for.
    void ForcePreAwake();
    // The content's present place becomes its base position.
    void SaveBasePosition();
    // Null when its object has none.
    Panel* panel() const;

    // ---- Input, from K7UIDragScrollView.

    void Press(bool pressed);
    void Drag();
    void Scroll(float delta);

    // ---- Movement.

    // In the view's space. Whole pixels, rounded down, go to the content, and the rest is kept for the next move. True
    // when the bounds have to be measured again.
    bool MoveRelative(const Vec3& relative);
    // In world space.
    void MoveAbsolute(const Vec3& absolute);
    // In world units to a sixtieth of a second.
    const Vec3& currentMomentum() const { return mMomentum; }
    void SetCurrentMomentum(const Vec3& momentum);

    // Springs the content by that much, on the axes that are not locked.
    void SpringBy(const Vec3& offset);
    // These two look for a spring on the list's object, so they leave the view's own alone.
    void DisableSpring() { EnableListSpring(false); }
    void RetrySpring() { EnableListSpring(true); }
    // Lets the pager recycle after a step of the spring.
    void SpringDrag();

    // ---- Limits.

    // Of the widgets below it, in its own space, as they were at the last press or move.
    const Bounds& bounds();
    void InvalidateBounds() { mCalculatedBounds = false; }
    // The move that would bring the content back inside the panel.
    Vec3 ConstrainOffset();
    // Makes that move, at once or by a spring. False when the content is inside already.
    bool RestrictWithinBounds(bool instant);
    // False only for content that fits, and only with disableDragIfFits.
    bool shouldMove();
    // Whether the content is larger than the panel shows on that axis.
    bool shouldMoveHorizontally() { return Overflows(0); }
    bool shouldMoveVertically() { return Overflows(1); }

    void OnLateUpdate() override;

    SideEffect side = SideEffect::ScrollUpDown;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    // Measures a drag from where it starts, not from the press. Without it no drag counts as started or finished, so a
    // release starts no spring.
    bool smoothDragStart = true;
    // 0 locks an axis.
    Vec3 scale{1};
    // 0 turns the wheel off.
    float scrollWheelFactor = 0;
    float momentumAmount = 35;
    // Halves a drag while the content is outside the panel.
    bool iOSDragEmulation = true;
    // Stored only: the view has no scroll bars.
    ShowCondition showScrollBars = ShowCondition::OnlyIfNeeded;

    std::function<void()> onDragStarted;
    std::function<void(const Vec3& delta)> onDragScroll;
    std::function<void()> onDragFinished;

private:
    bool IsRestricted() const;
    bool Overflows(int axis);
    void EnableListSpring(bool enabled);
    void DragBy(Vec3 offset);
    void Coast(float seconds);
    void KeepPagerInStep();
    void StopCoasting();

    Ref<K7UIScrollObjects> mTarget;
    Ref<K7UIScrollEndless> mPaging;

    bool mCalculatedBounds = false;
    Bounds mBounds;

    DragPlane mDragPlane;
    Vec2 mDragStartOffset{0};
    // Fractions of a pixel that are still to be delivered.
    Vec2 mBasedOnDelta{0};
    Vec3 mMomentum{0};
    // What the wheel has still to add to the momentum.
    float mScroll = 0;
    bool mPressed = false;
    bool mShouldMove = false;
    bool mDragStarted = false;
};

void Describe(EnumType<K7UIScrollView::SideEffect>& type);
void Describe(EnumType<K7UIScrollView::DragEffect>& type);
void Describe(EnumType<K7UIScrollView::ShowCondition>& type);

}  // namespace veldrane
