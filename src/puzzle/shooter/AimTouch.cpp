#include "puzzle/shooter/AimTouch.h"

#include "platform/widgets/controls/EventCamera.h"
#include "puzzle/BubblePuzzle.h"

namespace veldrane {
namespace {

// A control with this tag lies on the board and lets the player aim through it.
constexpr std::string_view kAimThroughTag = "TreeStump";

bool IsControl(const GameObject* object) { return object && object->Tag() != kAimThroughTag; }

bool IsOnControl(const EventCamera::Click* click) {
    return click && (!click->object || IsControl(click->object.Get()));
}

// The second press of a double click belongs to the control that the first one clicked, also when that click closed
// it: a double tap on a dialog's button must not reach the board behind. Nor does a press made before a click took
// effect: a finger that came down on a dialog as another left its button, which closed the dialog before the press
// was looked at.
bool FollowsClickOnControl(Vec2 position) {
    return IsOnControl(EventCamera::FirstClickBefore(position)) ||
           IsOnControl(EventCamera::ClickAfterPressOfThisFrame());
}

}  // namespace

bool AimTouch::IsInside(const Rect& area, Vec2 position) const {
    return area.Contains(Vec2(mPuzzle.ScreenPointToLocal(position)));
}

bool AimTouch::OnTouchBegin(int fingerId, Vec2 position) {
    const bool isOnControl = IsControl(EventCamera::SelectedObject()) || FollowsClickOnControl(position);
    if (mPuzzle.remainCount == 0 || isOnControl || !IsInside(mTouchArea, position)) return false;

    mIsTouchArea = IsInside(mTouchBoard, position);
    if (GetIsMouseButtonUp()) {
        mTouchIndex = fingerId;
        mLastPos = position;
        mPuzzle.OnFingerDown();
    }
    return true;
}

void AimTouch::OnTouchMove(int fingerId, Vec2 position) {
    if (fingerId != mTouchIndex) return;
    mIsTouchArea = IsInside(mTouchBoard, position);
    mLastPos = position;
}

void AimTouch::OnTouchEnd(int fingerId, Vec2 position) {
    if (fingerId == mTouchIndex) mTouchIndex = kNoFinger;
    mIsTouchArea = IsInside(mTouchBoard, position);
    mPuzzle.OnFingerUp();
}

}  // namespace veldrane
