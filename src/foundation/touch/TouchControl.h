// A ready-made touch handler that holds one finger that began inside a rectangle of the screen.
#pragma once

#include "foundation/touch/ITouchEvent.h"

namespace veldrane {

class TouchControl : public ITouchEvent {
public:
    static constexpr int kNoFinger = -1;

    bool OnTouchBegin(int fingerId, Vec2 position) override {
        if (mTouchIndex != kNoFinger || !mTouchBoard.Contains(position)) return false;
        mTouchIndex = fingerId;
        mLastPos = position;
        return true;
    }
    void OnTouchMove(int, Vec2) override {}
    void OnTouchEnd(int fingerId, Vec2) override {
        if (fingerId == mTouchIndex) mTouchIndex = kNoFinger;
    }

    Rect mTouchBoard;
    int mTouchIndex = kNoFinger;
    // Where the held finger began.
    Vec2 mLastPos{0};
};

}  // namespace veldrane
