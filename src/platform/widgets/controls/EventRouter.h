// Follows each finger and mouse button from frame to frame, and sends the events. The event cameras share one.
#pragma once

#include "platform/input/Input.h"
#include "platform/widgets/controls/EventCamera.h"

#include <array>

namespace veldrane {

class EventRouter {
public:
    // Once a frame.
    void Route();
    void Select(GameObject* object);

private:
    friend class EventCamera;
    static constexpr size_t kMaxFingers = 10;

    struct Pointer : UiTouch {
        bool isDown = false;
        Ref<Camera> pressCamera;
    };

    void RouteFingers();
    void RouteFinger(Pointer& finger, const Touch& touch);
    void RouteMouse();
    void RouteKeys();
    void RouteTooltip();

    // Late: it was made a frame before, and waited for a release.
    void Press(Pointer& pointer, Vec2 position, bool isLate);
    void Move(Pointer& pointer, Vec2 position);
    void Drag(Pointer& pointer, const Ref<GameObject>& wasOver);
    void Release(Pointer& pointer, bool cancelled);
    void Click(const Pointer& pointer);
    void Locate(Pointer& pointer, Vec2 position);
    void Hover(const Ref<GameObject>& object);
    void AwaitTooltip(const Ref<GameObject>& object);

    std::array<Pointer, kMaxFingers> mFingers;
    std::array<Pointer, Input::kMouseButtons> mButtons;
    Pointer* mCurrent = nullptr;
    ControlScheme mScheme = ControlScheme::Touch;

    EventCamera::Hit mLastHit;
    Ref<GameObject> mSelected;
    Ref<GameObject> mUnderMouse;
    Ref<GameObject> mLastClicked;
    double mLastClickTime = 0;
    // Of any click, also one whose object has gone since.
    std::optional<EventCamera::Click> mLastClick;
    // The last frame with a press, and the earliest frame in which one of its presses was made.
    int64_t mPressFrame = -1;
    int64_t mPressMadeFrame = -1;
    Ref<GameObject> mTooltipObject;
    double mTooltipTime = 0;
    bool mTooltipShown = false;
};

}  // namespace veldrane
