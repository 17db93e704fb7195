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
        // Its press finishes a double click of `pressed`.
        bool isSecondClick = false;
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
    bool FinishesDoubleClick(const Pointer& pointer) const;
    void Hover(const Ref<GameObject>& object);
    void AwaitTooltip(const Ref<GameObject>& object);

    std::array<Pointer, kMaxFingers> mFingers;
    std::array<Pointer, Input::kMouseButtons> mButtons;
    Pointer* mCurrent = nullptr;
    ControlScheme mScheme = ControlScheme::Touch;

    EventCamera::Hit mLastHit;
    Ref<GameObject> mSelected;
    Ref<GameObject> mUnderMouse;
    // Of any click on an object, also one whose object has gone since; none once a double click has used it.
    std::optional<EventCamera::Click> mLastClick;
    EventCamera::Press mLastPress;
    Ref<GameObject> mTooltipObject;
    double mTooltipTime = 0;
    bool mTooltipShown = false;
};

}  // namespace veldrane
