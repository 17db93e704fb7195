/*
 * Carries an object along with one finger and settles it when that finger lets go. OnPress
 * prepares the drag plane, OnDragStart lifts the item to the root and OnDrag moves it. The ways a
 * drag can end all meet in StopDragging, which releases the item at most once per drag. The parent
 * and place noted at the lift form the station, which the release callback may still change before
 * the item returns to it.
 */
#include "ui/dragdrop/DragDropItem.h"

#include "platform/core/EngineLog.h"
#include "platform/render/Collider.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/WidgetTools.h"
#include "platform/widgets/controls/EventCamera.h"
#include "ui/dragdrop/DragDropRoot.h"

namespace veldrane {
namespace {

const RegisteredType<DragDropItem> kDragDropItemType;

// The current touch, unless it is the right or the middle mouse button.
UiTouch* DraggingTouch() {
    UiTouch* touch = EventCamera::CurrentTouch();
    return touch && touch->id != UiTouch::kRightButton && touch->id != UiTouch::kMiddleButton ? touch : nullptr;
}

}  // namespace

void DragDropItem::Describe(Type<DragDropItem>& type) {
    type.Base<Behaviour>().Field("smoothDragStart", &DragDropItem::smoothDragStart);
}

HitBox* DragDropItem::FindCollider() const {
    if (auto* collider = GetComponent<Collider>()) return collider;
    return GetComponent<Collider2D>();
}

bool DragDropItem::interactable() const {
    const HitBox* collider = FindCollider();
    return collider && collider->IsEnabled();
}

void DragDropItem::SetInteractable(bool interactable) {
    if (HitBox* collider = FindCollider()) collider->SetEnabled(interactable);
}

bool DragDropItem::Staying() const { return DragDropRoot::root && DragDropRoot::root == GetTransform().Parent(); }

void DragDropItem::ClearScriptFunc() {
    onDragDropStart = nullptr;
    onDragDropRelease = nullptr;
}

// ---- Input

void DragDropItem::OnPress(bool pressed) {
    if (!DraggingTouch()) return;
    // A second finger that comes down while the item is pressed leaves the drag plane as it is.
    if (pressed && !mPressed) mDragPlane.Press(GetTransform());
    if (!pressed) mDragID = kNoTouch;
    mPressed = pressed;
    // A drag ends before its own release, so one that is still live has been cut short by a second finger.
    StopDragging(nullptr);
}

void DragDropItem::OnDragStart() {
    if (IsEnabled() && mPressed) StartDragging();
}

void DragDropItem::StartDragging() {
    const UiTouch* touch = DraggingTouch();
    if (!touch) return;
    // The first finger to drag owns the item until a release or until the object is off, and
    // OnDrag ignores the others.
    if (mDragID == kNoTouch) mDragID = touch->id;
    // The start of another finger's drag must not make the item jump under this one.
    if (mDragID == touch->id) mDragStartOffset = smoothDragStart ? touch->totalDelta : Vec2(0);
    // Another finger's drag may start while the item is already lifted, and it must not be lifted
    // twice.
    if (!std::exchange(mIsDragging, true)) OnDragDropStart();
}

void DragDropItem::OnDrag(Vec2 /*delta*/) {
    UiTouch* touch = DraggingTouch();
    if (!touch || !IsEnabled() || touch->id != mDragID) return;
    // Set before the check below, so that a drag that was cut short does not end in a click
    // either.
    touch->clickRule = ClickRule::None;
    if (!mIsDragging) return;

    const std::optional<Vec3> moved = mDragPlane.Follow(touch->position, mDragStartOffset);
    if (!moved) return;
    Transform& item = GetTransform();
    const Transform* space = DragDropRoot::root ? DragDropRoot::root.Get() : item.Parent();
    // The 0 as fourth component leaves out the position of the space, since this is a distance and
    // not a point. Under a root scaled by 0.5, a world move of 10 becomes a local move of 20.
    const Vec3 delta = space ? Vec3(space->InverseWorldMatrix() * Vec4(*moved, 0)) : *moved;
    item.SetLocalPosition(item.LocalPosition() + delta);
}

void DragDropItem::OnDragEnd() {
    const UiTouch* touch = EventCamera::CurrentTouch();
    if (touch && IsEnabled() && touch->id == mDragID) StopDragging(EventCamera::HoveredObject());
}

void DragDropItem::OnApplicationFocus(bool focused) {
    if (!focused) StopDragging(nullptr);
}

void DragDropItem::OnDisable() {
    StopDragging(EventCamera::HoveredObject());
    // An object that is off hears of no release, and the next press must not be taken for this one.
    if (!GetGameObject().ActiveInHierarchy()) {
        mPressed = false;
        mDragID = kNoTouch;
    }
}

// ---- Lifting and settling

void DragDropItem::StopDragging(GameObject* go) {
    // The flag is cleared before the release runs. A handler that switches the item off comes back
    // here through OnDisable and finds nothing left to end.
    if (std::exchange(mIsDragging, false)) OnDragDropRelease(go);
}

void DragDropItem::OnDragDropStart() {
    if (std::find(draggedItems.begin(), draggedItems.end(), this) == draggedItems.end())
        draggedItems.emplace_back(this);
    // With its collider off, the item does not cover what lies beneath it, so the release can find
    // the surface there.
    SetInteractable(false);

    Transform& item = GetTransform();
    // An item that was left under the root keeps its old station. Noting it again would make the
    // root its parent to return to.
    if (!Staying()) {
        mParent = item.Parent();
        mBasedStation = item.LocalPosition();
        if (DragDropRoot::root) item.SetParent(DragDropRoot::root.Get());
    }
    item.SetLocalPosition({Vec2(item.LocalPosition()), 0});
    // Called through a copy, so the handler may call ClearScriptFunc without destroying the
    // function that is running.
    if (const VoidDelegate started = onDragDropStart) started(GetGameObject());
}

void DragDropItem::OnDragDropRelease(GameObject* surface) {
    SetInteractable(true);
    if (surface) {
        // Guarded, so that a failing handler does not strand the item under the root.
        if (const ObjectDelegate dropped = onDragDropRelease) RunGuarded([&] { dropped(GetGameObject(), *surface); });
    } else if (StayDragFree) {
        // Has to come before the return below, which then puts the item where it was dropped.
        SnapToStation(GetTransform().Position(), true);
    }
    if (!StayWhenRelease) ReturnToStation();
    std::erase(draggedItems, this);
}

void DragDropItem::SnapToStation(const Vec3& worldPos, bool constraint) {
    if (!mParent) return;
    Vec3 station = mParent->InverseTransformPoint(worldPos);
    if (constraint) {
        const auto* panel = mParent->GetComponent<Panel>();
        if (!panel || panel->GetClipping() == Clipping::None) return;
        const Vec3 extents = WidgetTools::RelativeBounds(GetTransform()).Extents();
        // Shifts the item's whole box inside the panel, not just its centre. With a half width of
        // 50, a station at x = 180 and a panel edge at 200, the box reaches 230, so the station
        // moves by -30 to 150.
        station += panel->ConstrainOffset(station - extents, station + extents);
    }
    mBasedStation = station;
}

void DragDropItem::RecycleStation() {
    // Cleared first, so that later releases send the item back as well.
    StayWhenRelease = false;
    ReturnToStation();
}

void DragDropItem::ReturnToStation() {
    // There is no parent before the first lift or once it has been destroyed, and a release
    // handler may have destroyed the item itself.
    if (!mParent || IsDestroyed()) return;
    Transform& item = GetTransform();
    item.SetParent(mParent.Get());
    item.SetLocalPosition({Vec2(mBasedStation), 0});
    item.SetLocalRotation(Quat(1, 0, 0, 0));
}

}  // namespace veldrane
