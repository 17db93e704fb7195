// Touches, mouse, keys and typed text, as of the start of the current frame. Positions are screen pixels from the
// bottom left. The window and tests feed it the same way, through InputFeed.
#pragma once

#include "platform/core/Maths.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace veldrane {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Small, and used again after the finger has lifted.
    int fingerId = 0;
    Vec2 position{0};
    // Since the last frame.
    Vec2 delta{0};
    TouchPhase phase = TouchPhase::Began;
    // Began, a frame or more after it was fed: it came down as the finger's last touch ended, and waited for that.
    bool isLate = false;
};

// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left, Right, Up, Down, Home, End, Escape, Menu, Return, Tab, Space, Backspace, Delete,
    LeftControl, RightControl, LeftShift, RightShift,
};
// clang-format on
inline constexpr size_t kKeyCount = static_cast<size_t>(Key::RightShift) + 1;

// The enumerator's name in any case, or a bare digit.
std::optional<Key> KeyByName(std::string_view name);

class Input {
public:
    // Left, right, middle. Any other number is never down.
    static constexpr int kMouseButtons = 3;

    // Oldest first. A resting finger is listed every frame, and a lifted one once more.
    static std::span<const Touch> Touches();

    // The mouse never makes touches, nor touches the mouse. "Down" and "up" hold for the one frame in which it
    // happened; a click shorter than a frame goes down in one frame and up in the next.
    static Vec2 MousePosition();
    static bool MouseDown(int button);
    static bool MouseHeld(int button);
    static bool MouseUp(int button);
    // Down in this frame, but pressed before the last one: it waited for its release before to be taken.
    static bool MouseDownLate(int button);
    // Notches in this frame; away from the user is positive.
    static float WheelDelta();

    static bool KeyDown(Key key);
    static bool KeyHeld(Key key);
    // Went down, or was repeated by the keyboard: for editing text.
    static bool KeyTyped(Key key);
    // The UTF-8 text typed in this frame, without control characters.
    static const std::string& TypedText();
};

// What is fed shows from the next frame on. A finger or a button has one phase a frame, so a tap fed at once is
// spread over two.
class InputFeed {
public:
    static void TouchDown(int fingerId, Vec2 position);
    static void TouchMove(int fingerId, Vec2 position);
    static void TouchUp(int fingerId, Vec2 position);
    static void TouchCancel(int fingerId);

    static void MouseMove(Vec2 position);
    static void MouseButton(int button, bool down);
    static void Wheel(float notches);

    // A key that goes down while it is held is a repeat.
    static void KeyChange(Key key, bool down);
    static void KeyPress(Key key);
    static void Text(std::string_view text);

    // Lets go of every finger, button and key, as when the window loses the focus.
    static void ReleaseAll();
};

}  // namespace veldrane
