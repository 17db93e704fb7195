/*
 * Gathers fed events between frames and turns them into one steady picture for each frame. Feeding
 * calls write to a pile for keys, text and wheel, and to queues for mouse and touches. Once a
 * frame, the task in the Input stage takes the pile whole and then as much of each queue as one
 * frame can show; the rest waits in order. The queries read the taken side, so their answers hold
 * until that task runs again. This file-wide state has no lock, so feeding and reading must share
 * a thread.
 */
#include "platform/input/Input.h"

#include "platform/core/Text.h"
#include "platform/scene/FrameLoop.h"

#include <bitset>
#include <vector>

namespace veldrane {
namespace {

// In the order of the enumerators from Left on, since a name's place here is its distance from
// Left.
constexpr std::string_view kNamesFromLeft[] = {
    "Left", "Right", "Up",        "Down",   "Home",        "End",          "Escape",    "Menu",      "Return",
    "Tab",  "Space", "Backspace", "Delete", "LeftControl", "RightControl", "LeftShift", "RightShift"};
static_assert(static_cast<size_t>(Key::Left) + std::size(kNamesFromLeft) == kKeyCount);

Key KeyAfter(Key first, size_t steps) { return static_cast<Key>(static_cast<size_t>(first) + steps); }

// Keyboard and wheel need no queue: what is fed piles up here until the frame takes it.
struct Pile {
    std::bitset<kKeyCount> held, down, typed;
    std::string text;
    float wheel = 0;
};

struct MouseEvent {
    std::optional<Vec2> position;
    int button = 0;
    bool down = false;
    // Left over from an earlier frame.
    bool isLate = false;
};

struct Mouse {
    Vec2 position{0};
    std::bitset<Input::kMouseButtons> held, changed, late;
};

Pile gFed, gTaken;
std::vector<MouseEvent> gMouseEvents;
Mouse gMouse;
std::vector<Touch> gTouchEvents, gTouches;

bool IsOver(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }
bool IsButton(int button) { return button >= 0 && button < Input::kMouseButtons; }

void TakePile() {
    gTaken = gFed;
    gFed.down.reset();
    gFed.typed.reset();
    gFed.text.clear();
    gFed.wheel = 0;
}

// Stops where the next event would hide a change of a button, or the place where it happened.
void TakeMouseEvents() {
    gMouse.changed.reset();
    gMouse.late.reset();
    auto event = gMouseEvents.begin();
    for (; event != gMouseEvents.end(); ++event) {
        if (event->position) {
            // A move after a change waits, or the click would seem to lie where the mouse went
            // later. Move to A, press, move to B, release: one frame shows the press at A, the
            // next the release at B.
            if (gMouse.changed.any()) break;
            gMouse.position = *event->position;
        } else if (gMouse.held[event->button] != event->down) {
            // Press, release and press fed at once show as down, up and down in three frames, the
            // last one late.
            if (gMouse.changed[event->button]) break;
            gMouse.held[event->button] = event->down;
            gMouse.changed[event->button] = true;
            gMouse.late[event->button] = event->isLate;
        }
    }
    gMouseEvents.erase(gMouseEvents.begin(), event);
    for (MouseEvent& waiting : gMouseEvents) waiting.isLate = true;
}

// False when the finger has begun or ended in this frame, so that the event must wait.
bool TakeTouchEvent(const Touch& event) {
    const auto touch = std::ranges::find(gTouches, event.fingerId, &Touch::fingerId);
    if (touch == gTouches.end()) {
        if (event.phase == TouchPhase::Began) gTouches.push_back(event);
        return true;
    }
    // A waiting event leaves the touch as it is, so the finger's later events wait too and keep
    // their order.
    if (touch->phase == TouchPhase::Began || IsOver(*touch)) return false;

    // A cancel brings no place of its own, so the touch keeps its last one. Moves add up: from 10
    // to 12 and on to 15 gives a delta of 5.
    if (event.phase != TouchPhase::Canceled && event.position != touch->position) {
        touch->delta += event.position - touch->position;
        touch->position = event.position;
        touch->phase = TouchPhase::Moved;
    }
    if (IsOver(event)) touch->phase = event.phase;
    return true;
}

void TakeTouchEvents() {
    // Before any event is taken, so that a finger that ended in the last frame can begin again in
    // this one.
    std::erase_if(gTouches, &IsOver);
    for (Touch& touch : gTouches) touch = {touch.fingerId, touch.position, Vec2(0), TouchPhase::Stationary};

    size_t waiting = 0;
    for (const Touch& event : gTouchEvents) {
        if (TakeTouchEvent(event)) continue;
        // Waiting events close up at the front of the same vector. `waiting` never passes the
        // event being read, so none is overwritten unread.
        gTouchEvents[waiting] = event;
        gTouchEvents[waiting++].isLate = true;
    }
    gTouchEvents.resize(waiting);
}

void FeedTouch(int fingerId, Vec2 position, TouchPhase phase) {
    gTouchEvents.push_back({fingerId, position, Vec2(0), phase});
}

const FrameTask kTakeInput(FrameStage::Input, [] {
    TakePile();
    TakeMouseEvents();
    TakeTouchEvents();
});

}  // namespace

std::optional<Key> KeyByName(std::string_view name) {
    const std::string lower = ToLower(name);
    const std::string_view bare = std::string_view(lower).substr(lower.starts_with("digit") ? 5 : 0);
    if (bare.size() == 1 && IsDigit(bare[0])) return KeyAfter(Key::Digit0, bare[0] - '0');
    if (lower.size() == 1 && IsAsciiLetter(lower[0])) return KeyAfter(Key::A, lower[0] - 'a');
    for (size_t i = 0; i < std::size(kNamesFromLeft); ++i) {
        if (EqualsIgnoreCase(name, kNamesFromLeft[i])) return KeyAfter(Key::Left, i);
    }
    return std::nullopt;
}

// The span looks into gTouches and holds only until the next frame's input is taken.
std::span<const Touch> Input::Touches() { return gTouches; }

Vec2 Input::MousePosition() { return gMouse.position; }
bool Input::MouseHeld(int button) { return IsButton(button) && gMouse.held[button]; }
bool Input::MouseDown(int button) { return MouseHeld(button) && gMouse.changed[button]; }
bool Input::MouseDownLate(int button) { return MouseDown(button) && gMouse.late[button]; }
bool Input::MouseUp(int button) { return IsButton(button) && !gMouse.held[button] && gMouse.changed[button]; }
float Input::WheelDelta() { return gTaken.wheel; }

bool Input::KeyDown(Key key) { return gTaken.down.test(static_cast<size_t>(key)); }
bool Input::KeyHeld(Key key) { return gTaken.held.test(static_cast<size_t>(key)); }
bool Input::KeyTyped(Key key) { return gTaken.typed.test(static_cast<size_t>(key)); }
const std::string& Input::TypedText() { return gTaken.text; }

void InputFeed::TouchDown(int fingerId, Vec2 position) { FeedTouch(fingerId, position, TouchPhase::Began); }
void InputFeed::TouchMove(int fingerId, Vec2 position) { FeedTouch(fingerId, position, TouchPhase::Moved); }
void InputFeed::TouchUp(int fingerId, Vec2 position) { FeedTouch(fingerId, position, TouchPhase::Ended); }
void InputFeed::TouchCancel(int fingerId) { FeedTouch(fingerId, Vec2(0), TouchPhase::Canceled); }

void InputFeed::MouseMove(Vec2 position) { gMouseEvents.push_back({.position = position}); }

void InputFeed::MouseButton(int button, bool down) {
    if (IsButton(button)) gMouseEvents.push_back({.button = button, .down = down});
}

void InputFeed::Wheel(float notches) { gFed.wheel += notches; }

void InputFeed::KeyChange(Key key, bool down) {
    const auto index = static_cast<size_t>(key);
    // Needs the old `held`, so it comes before the line that sets it. A key pressed and released
    // between two frames still reads as down, but not as held.
    if (down && !gFed.held.test(index)) gFed.down.set(index);
    if (down) gFed.typed.set(index);
    gFed.held.set(index, down);
}

void InputFeed::KeyPress(Key key) {
    KeyChange(key, true);
    KeyChange(key, false);
}

void InputFeed::Text(std::string_view text) {
    constexpr uint8_t kDelete = 0x7f;
    // Taken as unsigned, the bytes of a longer UTF-8 sequence are 0x80 or more and pass; as
    // negative chars they would be dropped.
    std::ranges::copy_if(text, std::back_inserter(gFed.text),
                         [](uint8_t byte) { return byte >= ' ' && byte != kDelete; });
}

void InputFeed::ReleaseAll() {
    // A finger whose first event was still untaken is never seen. Mouse events stay queued, so a
    // waiting press still shows and its release follows in a later frame.
    gTouchEvents.clear();
    for (const Touch& touch : gTouches) TouchCancel(touch.fingerId);
    for (int button = 0; button < Input::kMouseButtons; ++button) MouseButton(button, false);
    gFed.held.reset();
}

}  // namespace veldrane
