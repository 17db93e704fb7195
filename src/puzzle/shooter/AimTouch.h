// The finger that aims. It follows one touch from its start to its end; the puzzle controller reads it every frame.
#pragma once

#include "foundation/touch/ITouchEvent.h"
#include "platform/core/Maths.h"

#include <string_view>

namespace veldrane {

class BubblePuzzle;

class AimTouch final : public ITouchEvent {
public:
    static constexpr int kNoFinger = -1;
    // Any finger is tracked, but only this one aims.
    static constexpr int kAimingFinger = 0;
    // A control with this tag lies on the board and lets the player aim through it.
    static constexpr std::string_view kAimThroughTag = "TreeStump";

    explicit AimTouch(BubblePuzzle& puzzle) : mPuzzle(puzzle) {}

    bool OnTouchBegin(int fingerId, Vec2 position) override;
    void OnTouchMove(int fingerId, Vec2 position) override;
    void OnTouchEnd(int fingerId, Vec2 position) override;

    bool GetIsMouseButtonDown(int index) const { return mTouchIndex == index; }
    bool GetIsMouseButtonUp() const { return mTouchIndex == kNoFinger; }

    int mTouchIndex = kNoFinger;
    // In screen pixels.
    Vec2 mLastPos{0};
    // In the space of the board's `TopSticker`: where a touch is accepted, and where it aims.
    Rect mTouchArea;
    Rect mTouchBoard;
    // The last position lay in `mTouchBoard`.
    bool mIsTouchArea = false;

private:
    bool IsInside(const Rect& area, Vec2 position) const;

    BubblePuzzle& mPuzzle;
};

}  // namespace veldrane
