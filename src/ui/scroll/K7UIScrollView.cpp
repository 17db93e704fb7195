/*
 * Input becomes momentum and offsets, and these become whole-pixel steps for the content. Press
 * decides whether movement is allowed, Drag moves at once while building up momentum, Scroll
 * stores wheel travel, and OnLateUpdate spends both once the press is over. Moves funnel through
 * MoveRelative, which drops the cached bounds before it calls onDragScroll. The limits then
 * measure again and either push the content back at once or start a SpringScroll, which comes back
 * through MoveRelative in later frames.
 */
#include "ui/scroll/K7UIScrollView.h"

#include "foundation/RealTime.h"
#include "platform/render/Screen.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Spring.h"
#include "platform/widgets/WidgetTools.h"
#include "platform/widgets/controls/EventCamera.h"
#include "ui/scroll/K7UIScrollEndless.h"
#include "ui/scroll/K7UIScrollObjects.h"
#include "ui/scroll/SpringScroll.h"

namespace veldrane {
namespace {

const RegisteredType<K7UIScrollView> kK7UIScrollViewType;

// Multiplied together with momentumAmount: at the default 35 a drag of 10 units adds 10 * 35 *
// 0.02 * 0.67 = 4.69 to the momentum.
constexpr float kMomentumPerAmount = 0.02f;
constexpr float kMomentumBlend = 0.67f;
constexpr float kMomentumPerWheel = 0.05f;
constexpr float kRestingMomentum = 0.01f;

constexpr float kMomentumDamping = 9;
constexpr float kWheelDamping = 20;
constexpr float kSpringStrength = 13;

// In pixels.
constexpr float kOutsideForDrag = 0.005f;
constexpr float kOutsideForClamp = 0.001f;
constexpr float kOutsideDragShare = 0.5f;

}  // namespace

void Describe(EnumType<K7UIScrollView::SideEffect>& type) {
    using enum K7UIScrollView::SideEffect;
    type.Value("None", None)
        .Value("ScrollUpDown", ScrollUpDown)
        .Value("ScrollLoop", ScrollLoop)
        .Value("ScrollTile", ScrollTile);
}

void Describe(EnumType<K7UIScrollView::DragEffect>& type) {
    using enum K7UIScrollView::DragEffect;
    type.Value("None", None).Value("Momentum", Momentum).Value("MomentumAndSpring", MomentumAndSpring);
}

void Describe(EnumType<K7UIScrollView::ShowCondition>& type) {
    using enum K7UIScrollView::ShowCondition;
    type.Value("Always", Always).Value("OnlyIfNeeded", OnlyIfNeeded).Value("WhenDragging", WhenDragging);
}

void K7UIScrollView::Describe(Type<K7UIScrollView>& type) {
    type.Base<Behaviour>()
        .Field("side", &K7UIScrollView::side)
        .Field("restrictWithinPanel", &K7UIScrollView::restrictWithinPanel)
        .Field("disableDragIfFits", &K7UIScrollView::disableDragIfFits)
        .Field("dragEffect", &K7UIScrollView::dragEffect)
        .Field("smoothDragStart", &K7UIScrollView::smoothDragStart)
        .Field("scale", &K7UIScrollView::scale)
        .Field("scrollWheelFactor", &K7UIScrollView::scrollWheelFactor)
        .Field("momentumAmount", &K7UIScrollView::momentumAmount)
        .Field("iOSDragEmulation", &K7UIScrollView::iOSDragEmulation)
        .Field("showScrollBars", &K7UIScrollView::showScrollBars);
}

void K7UIScrollView::ForcePreAwake() {
    // Assigns only the reference that matches `side`, so a later change of `side` needs another
    // call before the new content is found.
    if (side == SideEffect::ScrollUpDown) mTarget = GetGameObject().GetComponentInChildren<K7UIScrollObjects>(true);
    if (side == SideEffect::ScrollLoop) mPaging = GetGameObject().GetComponentInChildren<K7UIScrollEndless>(true);
}

void K7UIScrollView::SaveBasePosition() {
    if (mPaging) {
        mPaging->SaveBasePosition();
    } else if (mTarget) {
        mTarget->SaveBasePosition();
    }
}

Panel* K7UIScrollView::panel() const { return GetComponent<Panel>(); }

// ---- Input

void K7UIScrollView::Press(bool pressed) {
    // Comes before the active check, so even a press that is turned away below leaves no earlier
    // drag counted as started.
    if (smoothDragStart && pressed) {
        mDragStarted = false;
        mDragStartOffset = Vec2(0);
    }
    if (!IsActiveAndEnabled()) return;

    // The content may have changed since the last measurement, and shouldMove() judges by the
    // bounds.
    InvalidateBounds();
    mShouldMove = shouldMove();
    if (!mShouldMove) return;

    mPressed = pressed;
    if (pressed) {
        StopCoasting();
        DisableSpring();
        mDragPlane.Press(GetTransform());
    } else if (mDragStarted) {
        // The other drag effects clamp during the drag itself, so only the springing one can have
        // content left outside at release.
        if (IsRestricted() && dragEffect == DragEffect::MomentumAndSpring) RestrictWithinBounds(false);
        if (const auto finished = onDragFinished) finished();
    }
}

void K7UIScrollView::Drag() {
    UiTouch* touch = EventCamera::CurrentTouch();
    if (!touch || !IsActiveAndEnabled() || !mShouldMove) return;

    touch->clickRule = ClickRule::ByDistance;
    const Vec2 position = touch->position;
    if (smoothDragStart && !mDragStarted) {
        mDragStarted = true;
        mDragStartOffset = touch->totalDelta;
        if (const auto started = onDragStarted) started();
        // The callback may have destroyed the view, and the drag plane below is a member of it.
        if (IsDestroyed()) return;
    }
    if (const auto offset = mDragPlane.Follow(position, smoothDragStart ? mDragStartOffset : Vec2(0))) DragBy(*offset);
}

void K7UIScrollView::DragBy(Vec3 offset) {
    const Transform& view = GetTransform();
    // The scale applies to the view's own axes, so the offset goes into view space to lose its
    // locked axes and back to world space for MoveAbsolute.
    offset = view.TransformDirection(view.InverseTransformDirection(offset) * scale);
    mMomentum += offset * (momentumAmount * kMomentumPerAmount * kMomentumBlend);

    // Halves the whole momentum gathered so far, not just this drag's share, so it shrinks again
    // with each drag step made outside.
    if (iOSDragEmulation && glm::length(ConstrainOffset()) > kOutsideForDrag) {
        offset *= kOutsideDragShare;
        mMomentum *= kOutsideDragShare;
    }
    MoveAbsolute(offset);
    if (IsRestricted() && dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
    KeepPagerInStep();
}

void K7UIScrollView::Scroll(float delta) {
    if (!IsActiveAndEnabled() || scrollWheelFactor == 0 || !std::isfinite(scrollWheelFactor * delta)) return;
    DisableSpring();
    mShouldMove = shouldMove();
    // Turning the wheel the other way drops what is left of the old direction instead of first
    // working it off.
    if ((mScroll < 0) != (delta < 0)) mScroll = 0;
    mScroll += scrollWheelFactor * delta;
}

// ---- Movement

bool K7UIScrollView::MoveRelative(const Vec3& relative) {
    // One bad number from a script would otherwise stay in the remainder for good.
    if (std::isfinite(relative.x + relative.y)) mBasedOnDelta += Vec2(relative);
    // Rounds down for negative values too: 2.6 delivers 2 and keeps 0.6, while -0.3 delivers -1
    // and keeps 0.7.
    const Vec2 step = glm::floor(mBasedOnDelta);
    // Before the content hears of it, because its scripts may move the view again.
    mBasedOnDelta -= step;
    if (step != Vec2(0)) {
        InvalidateBounds();
        // Calls a copy, so a handler that replaces onDragScroll does not destroy the function that
        // is still running.
        if (const auto deliver = onDragScroll) deliver(Vec3(step, 0));
    }
    return !mCalculatedBounds;
}

void K7UIScrollView::MoveAbsolute(const Vec3& absolute) {
    // The zero as fourth component makes this a direction, so the view's own position does not
    // enter the result.
    MoveRelative(GetTransform().InverseWorldMatrix() * Vec4(absolute, 0));
}

void K7UIScrollView::SetCurrentMomentum(const Vec3& momentum) {
    mMomentum = momentum;
    // Lets OnLateUpdate coast without a press before it, even where shouldMove() would refuse.
    mShouldMove = true;
}

void K7UIScrollView::OnLateUpdate() {
    // Momentum fades during a press without moving anything, so holding still before letting go
    // weakens the throw. Returning here also keeps mShouldMove set while pressed, which Drag
    // relies on.
    if (!mShouldMove || mPressed) {
        mScroll = 0;
        if (mMomentum != Vec3(0)) SpringDampen(mMomentum, kMomentumDamping, RealTime::deltaTime());
        return;
    }
    // Wheel travel works against the momentum: with 2 left in mScroll and a scale of 1, this frame
    // takes off 0.1. A locked axis gets nothing.
    mMomentum -= scale * (mScroll * kMomentumPerWheel);
    if (glm::length(mMomentum) > kRestingMomentum) {
        Coast(RealTime::deltaTime());
    } else {
        StopCoasting();
        mShouldMove = false;
    }
}

void K7UIScrollView::Coast(float seconds) {
    mScroll = SpringApproach(mScroll, 0.0f, kWheelDamping, seconds);
    // SpringDampen both reduces mMomentum and returns the distance to travel in this frame.
    MoveAbsolute(SpringDampen(mMomentum, kMomentumDamping, seconds));
    KeepPagerInStep();
    if (IsRestricted()) RestrictWithinBounds(false);
}

void K7UIScrollView::StopCoasting() {
    // Both have to go, because OnLateUpdate would turn leftover wheel travel into new momentum.
    mMomentum = Vec3(0);
    mScroll = 0;
}

void K7UIScrollView::SpringBy(const Vec3& offset) {
    SpringScroll::Begin(GetGameObject(), offset * scale, kSpringStrength, side);
}

void K7UIScrollView::EnableListSpring(bool enabled) {
    if (auto* spring = mTarget ? mTarget->GetComponent<SpringScroll>() : nullptr) spring->SetEnabled(enabled);
}

void K7UIScrollView::SpringDrag() {
    if (IsActiveAndEnabled()) KeepPagerInStep();
}

void K7UIScrollView::KeepPagerInStep() {
    if (side != SideEffect::ScrollLoop || !mPaging) return;
    if (const Panel* clip = panel()) mPaging->MoveDrag(clip->FinalClipRegion());
}

// ---- Limits

const Bounds& K7UIScrollView::bounds() {
    // The flag is set as it is read, so the widgets are measured once and the result serves until
    // the next invalidation.
    if (!std::exchange(mCalculatedBounds, true)) mBounds = WidgetTools::RelativeBounds(GetTransform());
    return mBounds;
}

Vec3 K7UIScrollView::ConstrainOffset() {
    const Panel* clip = panel();
    if (!clip) return Vec3(0);
    const Bounds& content = bounds();
    return clip->ConstrainOffset(content.min, content.max);
}

bool K7UIScrollView::IsRestricted() const {
    // DragBy and Coast ask this after a move, whose handler may have destroyed the view.
    if (!restrictWithinPanel || IsDestroyed()) return false;
    const Panel* clip = panel();
    return clip && clip->GetClipping() != Clipping::None;
}

bool K7UIScrollView::RestrictWithinBounds(bool instant) {
    const Vec3 offset = ConstrainOffset();
    // Negated so that a length that is not a number also ends here and moves nothing.
    if (!(glm::length(offset) > kOutsideForClamp)) return false;

    if (instant || dragEffect != DragEffect::MomentumAndSpring) {
        MoveRelative(offset);
        // Otherwise the remaining momentum would push the content out again in the next frame.
        StopCoasting();
    } else if ((side == SideEffect::ScrollUpDown && mTarget) || (side == SideEffect::ScrollLoop && mPaging)) {
        SpringBy(offset);
    }
    // Tells that the content was outside, even when `side` has no content and no spring was
    // started.
    return true;
}

bool K7UIScrollView::shouldMove() {
    const Panel* clip = panel();
    if (!disableDragIfFits || !clip) return true;

    const Vec4 region = clip->FinalClipRegion();
    const Vec2 half(region.z == 0 ? Screen::Width() : region.z / 2, region.w == 0 ? Screen::Height() : region.w / 2);
    // Position counts as well as size: in a panel 600 wide centred on 0, content from -290 to 310
    // passes the right edge at 300 and may move, though it is just as wide.
    const Bounds& content = bounds();
    const auto sticksOut = [&](int axis) {
        return std::abs(scale[axis]) > kVectorTolerance &&
               (content.min[axis] < region[axis] - half[axis] || content.max[axis] > region[axis] + half[axis]);
    };
    return sticksOut(0) || sticksOut(1);
}

bool K7UIScrollView::Overflows(int axis) {
    const Panel& clip = GetGameObject().RequireComponent<Panel>();
    // Both soft edges count against the room: with a softness of 10, content of 590 needs 610 and
    // overflows a panel of 600.
    const float softEdges = clip.GetClipping() == Clipping::Soft ? 2 * clip.ClipSoftness()[axis] : 0;
    const Vec4 region = clip.FinalClipRegion();
    return bounds().Size()[axis] + softEdges > Vec2(region.z, region.w)[axis];
}

}  // namespace veldrane
