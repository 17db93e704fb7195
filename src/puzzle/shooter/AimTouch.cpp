#include "puzzle/shooter/AimTouch.h"

#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Time.h"
#include "platform/widgets/controls/EventCamera.h"
#include "puzzle/BubblePuzzle.h"

namespace veldrane {
namespace {

// A press belongs to what it came down on, and to a dialog that was up in the frame in which it was made, also one
// that a click of that frame closed before the press was looked at. Only a press on the board, or on a control that
// the player aims through, with no dialog up, aims.
bool IsForTheBoard() {
    const EventCamera::Press& press = EventCamera::LastPress();
    const int64_t now = Time::FrameCount();
    const bool isThisFrames = press.routedFrame == now;
    const bool isOnControl = isThisFrames && press.isOnObject && press.tag != AimTouch::kAimThroughTag;
    return !isOnControl && K2UI2DParent::LastDialogFrame() < (isThisFrames ? press.madeFrame : now);
}

}  // namespace

bool AimTouch::IsInside(const Rect& area, Vec2 position) const {
    return area.Contains(Vec2(mPuzzle.ScreenPointToLocal(position)));
}

bool AimTouch::OnTouchBegin(int fingerId, Vec2 position) {
    if (mPuzzle.remainCount == 0 || !IsForTheBoard() || !IsInside(mTouchArea, position)) return false;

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
