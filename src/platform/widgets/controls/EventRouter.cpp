/*
 * Turns the frame's touches, mouse state and keys into calls on the UiEventHandler components of
 * objects. Route takes fingers first, then the mouse, the keys and the tooltip. A pointer goes
 * through Press, Move and Release; the first two hit-test through Locate, and all share the
 * selection, the last click and the tooltip wait. Events leave through Send, whose handlers may
 * call back in, so shared state is mostly updated before sending.
 */
#include "platform/widgets/controls/EventRouter.h"

#include "platform/core/EngineLog.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/widgets/controls/UiEventHandler.h"

namespace veldrane {
namespace {

constexpr double kTooltipSeconds = 1;
// What one notch of the wheel is to a scroll view.
constexpr float kScrollPerNotch = 0.1f;

// How far a pointer may travel, in screen pixels, before it drags and before it no longer clicks.
struct Slack {
    float drag, click;
};
constexpr Slack kMouseSlack{4, 10};
constexpr Slack kFingerSlack{10, 30};

Slack SlackOf(const UiTouch& touch) { return touch.id < 0 ? kMouseSlack : kFingerSlack; }

// The target is a copy, and is walked by index: a handler may change or destroy anything.
template <class... Params, class... Args>
void Send(Ref<GameObject> target, void (UiEventHandler::*event)(Params...), Args... args) {
    for (size_t i = 0; target && target->ActiveInHierarchy() && i < target->Components().size(); ++i) {
        // A cast across to the component's second base; null means that it takes no events.
        if (auto* handler = dynamic_cast<UiEventHandler*>(target->Components()[i])) {
            // Guarded one by one, so that an exception in one handler does not keep the event from
            // the next.
            RunGuarded([&] { (handler->*event)(args...); });
        }
    }
}

}  // namespace

void EventRouter::Route() {
    {
        // Keys and the tooltip are routed after this scope, so their handlers run with no current
        // pointer.
        const ScopeExit endOfTouches([this] { mCurrent = nullptr; });
        RouteFingers();
        RouteMouse();
    }
    RouteKeys();
    RouteTooltip();
}

void EventRouter::Select(GameObject* object) {
    if (mSelected == object) return;
    const Ref<GameObject> next = object;
    // The new selection is in place before the old object hears of it. If that handler selects a
    // third object, the check below fails and this call no longer tells its own object that it is
    // selected.
    Send(std::exchange(mSelected, next), &UiEventHandler::OnSelect, false);
    if (mSelected == next) Send(next, &UiEventHandler::OnSelect, true);
}

void EventRouter::RouteFingers() {
    const std::span<const Touch> touches = Input::Touches();
    for (Pointer& finger : mFingers) {
        // It was lifted while no event camera was looking.
        const bool isGone = std::ranges::none_of(touches, [&finger](const Touch& touch) {
            // A touch that begins under the same id is a new one: the old press is cancelled,
            // which frees its slot for the loop below.
            return touch.fingerId == finger.id && touch.phase != TouchPhase::Began;
        });
        if (finger.isDown && isGone) Release(finger, true);
    }
    for (const Touch& touch : touches) {
        const auto finger = std::ranges::find_if(mFingers, [&touch](const Pointer& pointer) {
            // A new touch takes the first free slot, later phases find theirs by id. With all ten
            // slots down an eleventh finger gets none, and its later phases are ignored too.
            return touch.phase == TouchPhase::Began ? !pointer.isDown : pointer.isDown && pointer.id == touch.fingerId;
        });
        if (finger != mFingers.end()) RouteFinger(*finger, touch);
    }
}

void EventRouter::RouteFinger(Pointer& finger, const Touch& touch) {
    mScheme = ControlScheme::Touch;
    if (touch.phase == TouchPhase::Began) {
        finger.id = touch.fingerId;
        return Press(finger, touch.position, touch.isLate);
    }
    // A lifted finger moves first, so that the release is judged by what lies under its last
    // position.
    if (touch.phase != TouchPhase::Stationary) Move(finger, touch.position);
    if (touch.phase == TouchPhase::Ended) Release(finger, false);
    if (touch.phase == TouchPhase::Canceled) Release(finger, true);
}

void EventRouter::RouteMouse() {
    const Vec2 position = Input::MousePosition();
    const float notches = Input::WheelDelta();
    // The left button's record also holds the last mouse position while it is up, so a mouse at
    // rest does not take the control scheme from touch.
    bool acted = position != mButtons[0].position || notches != 0;

    for (int index = 0; Pointer & button : mButtons) {
        button.id = UiTouch::kLeftButton - index;
        const bool wentDown = Input::MouseDown(index), held = Input::MouseHeld(index), wentUp = Input::MouseUp(index);
        const bool isLate = Input::MouseDownLate(index);
        ++index;
        if (!wentDown && !button.isDown) continue;
        mScheme = ControlScheme::Mouse;
        // A release hit-tests again through Move even when the mouse stood still, as the object
        // under it may have changed.
        if (button.isDown && (position != button.position || wentUp)) Move(button, position);
        // An old press ends before a new one of the same frame starts. Without a release seen it
        // counts as cancelled and does not click.
        if (button.isDown && (!held || wentDown)) Release(button, !wentUp);
        if (wentDown) Press(button, position, isLate);
        acted |= wentUp;
    }
    if (!acted) return;

    mScheme = ControlScheme::Mouse;
    Pointer& mouse = mButtons[0];
    if (!mouse.isDown) Locate(mouse, position);
    mCurrent = &mouse;
    // Hover is frozen while any button is down: objects passed in a drag get the drag events
    // instead.
    if (std::ranges::none_of(mButtons, &Pointer::isDown)) Hover(mouse.current);
    if (notches != 0) Send(mouse.current, &UiEventHandler::OnScroll, notches * kScrollPerNotch);
}

void EventRouter::RouteKeys() {
    // The selection is read anew for each key, so a handler that selects another object passes the
    // frame's remaining keys on to it.
    for (size_t index = 0; mSelected && index < kKeyCount; ++index) {
        const auto key = static_cast<Key>(index);
        if (!Input::KeyDown(key)) continue;
        Send(mSelected, &UiEventHandler::OnKey, key);
        if (key == Key::Return) Send(mSelected, &UiEventHandler::OnSubmit);
    }
}

void EventRouter::RouteTooltip() {
    if (!mTooltipObject || mTooltipShown || Time::UnscaledNow() < mTooltipTime) return;
    mTooltipShown = true;
    Send(mTooltipObject, &UiEventHandler::OnTooltip, true);
}

// Takes down the tooltip that is showing, and starts the wait for the object's.
void EventRouter::AwaitTooltip(const Ref<GameObject>& object) {
    // With null this only takes the tooltip down, since RouteTooltip waits for nothing without an
    // object.
    const Ref<GameObject> last = std::exchange(mTooltipObject, object);
    mTooltipTime = Time::UnscaledNow() + kTooltipSeconds;
    if (std::exchange(mTooltipShown, false)) Send(last, &UiEventHandler::OnTooltip, false);
}

void EventRouter::Hover(const Ref<GameObject>& object) {
    // Moving within one object does not restart its tooltip wait. After a release has cleared the
    // tooltip, the mouse must leave and return, or press again, to bring it back.
    if (mUnderMouse == object) return;
    AwaitTooltip(object);
    Send(std::exchange(mUnderMouse, object), &UiEventHandler::OnHover, false);
    Send(object, &UiEventHandler::OnHover, true);
}

void EventRouter::Locate(Pointer& pointer, Vec2 position) {
    mCurrent = &pointer;
    pointer.lastPosition = std::exchange(pointer.position, position);
    pointer.delta = position - pointer.lastPosition;
    mLastHit = EventCamera::HitTest(position);
    pointer.current = mLastHit.object;
}

// Soon after a click, on its object; or, once that object has gone, close to where it was clicked.
bool EventRouter::FinishesDoubleClick(const Pointer& pointer) const {
    if (!mLastClick || Time::UnscaledNow() - mLastClick->time >= EventCamera::kDoubleClickSeconds) return false;
    const GameObject* clicked = mLastClick->object.Get();
    if (clicked && clicked->ActiveInHierarchy()) return pointer.current == clicked;
    // The slack is the first click's: 10 pixels for the mouse, 30 for a finger.
    return glm::distance(pointer.position, mLastClick->position) <= mLastClick->slack;
}

void EventRouter::Press(Pointer& pointer, Vec2 position, bool isLate) {
    // Set first, so that Locate finds a delta of zero and not the jump from the pointer's last
    // position.
    pointer.position = position;
    Locate(pointer, position);
    pointer.isDown = true;
    pointer.isSecondClick = FinishesDoubleClick(pointer);
    pointer.pressed = pointer.current;
    // A late press counts for the frame before: handled in frame 120, it is stored with 119 and
    // 120.
    mLastPress = {pointer.current, pointer.current != nullptr, pointer.current ? pointer.current->Tag() : "",
                  Time::FrameCount() - (isLate ? 1 : 0), Time::FrameCount()};
    if (pointer.isSecondClick && pointer.pressed != mLastClick->object) {
        // The object of the first click has gone: the press is its, and reaches nothing behind.
        pointer.pressed = nullptr;
        mLastPress.object = nullptr;
        mLastPress.isOnObject = true;
        mLastPress.tag = mLastClick->tag;
    }
    pointer.pressCamera = mLastHit.camera;
    pointer.totalDelta = Vec2(0);
    // Reset before the handlers run, so that a rule set in OnPress, as a slider does, still holds
    // at the release.
    pointer.clickRule = ClickRule::Always;

    // This gives fingers, which do not hover, their tooltip: it shows after a long press, and a
    // drag or the release takes it down.
    AwaitTooltip(pointer.pressed);
    Select(pointer.pressed.Get());
    Send(pointer.pressed, &UiEventHandler::OnPress, true);
}

void EventRouter::Move(Pointer& pointer, Vec2 position) {
    const Ref<GameObject> wasOver = pointer.current;
    Locate(pointer, position);
    pointer.totalDelta += pointer.delta;
    if (pointer.delta == Vec2(0)) return;

    if (pointer.dragging) return Drag(pointer, wasOver);
    // The distance from the press counts, not the path. A mouse moved by (3, 0) and then (0, 3) is
    // 3 and then about 4.2 pixels away, so the second move starts the drag, and its first OnDrag
    // carries all of (3, 3).
    if (glm::length(pointer.totalDelta) <= SlackOf(pointer).drag) return;
    pointer.dragging = true;
    pointer.delta = pointer.totalDelta;
    AwaitTooltip(nullptr);
    Send(pointer.pressed, &UiEventHandler::OnDragStart);
    // The pressed object stands in as the one last under the pointer, so it hears OnDragOut if the
    // pointer left it before the drag began.
    Drag(pointer, pointer.pressed);
}

void EventRouter::Drag(Pointer& pointer, const Ref<GameObject>& wasOver) {
    if (wasOver != pointer.current) {
        Send(wasOver, &UiEventHandler::OnDragOut, pointer.pressed.Get());
        Send(pointer.current, &UiEventHandler::OnDragOver, pointer.pressed.Get());
    }
    Send(pointer.pressed, &UiEventHandler::OnDrag, pointer.delta);
    if (pointer.clickRule == ClickRule::ByDistance && glm::length(pointer.totalDelta) > SlackOf(pointer).click) {
        pointer.clickRule = ClickRule::None;
    }
}

void EventRouter::Release(Pointer& pointer, bool cancelled) {
    mCurrent = &pointer;
    // With nothing under the pointer, a cancelled press neither clicks nor drops, yet the pressed
    // object still hears the drag end and the release.
    if (cancelled) pointer.current = mLastHit.object = nullptr;
    const bool isOverPressed = pointer.current == pointer.pressed;

    AwaitTooltip(nullptr);
    if (pointer.dragging) {
        if (!isOverPressed) Send(pointer.current, &UiEventHandler::OnDragOut, pointer.pressed.Get());
        Send(pointer.pressed, &UiEventHandler::OnDragEnd);
    }
    Send(pointer.pressed, &UiEventHandler::OnPress, false);

    // A pointer that has not moved clicks even when its button has shrunk away from under it.
    if (!cancelled && (isOverPressed || !pointer.dragging)) {
        if (pointer.clickRule != ClickRule::None) Click(pointer);
    } else if (pointer.dragging) {
        // For drags that end off their own object; one that ends back over it may click but is not
        // a drop.
        Send(pointer.current, &UiEventHandler::OnDrop, pointer.pressed.Get());
    }
    // Cleared last, because the events above, Click included, still read the pointer.
    pointer.isDown = pointer.dragging = false;
    pointer.pressed = nullptr;
    pointer.pressCamera = nullptr;
}

void EventRouter::Click(const Pointer& pointer) {
    const Ref<GameObject>& object = pointer.pressed;
    const bool isDouble = pointer.isSecondClick && object && mLastClick && object == mLastClick->object;
    mLastClick.reset();
    // A double click leaves no record, so three quick clicks give one double click, not two. The
    // record is made before OnClick, so that a click which destroys its object is still remembered
    // by position and tag.
    if (object && !isDouble) {
        mLastClick =
            EventCamera::Click{object, object->Tag(), pointer.position, Time::UnscaledNow(), SlackOf(pointer).click};
    }
    Send(object, &UiEventHandler::OnClick);
    if (isDouble) Send(object, &UiEventHandler::OnDoubleClick);
}

}  // namespace veldrane
