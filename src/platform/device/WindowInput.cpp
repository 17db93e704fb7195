/*
 * Turns SDL's mouse, touch, key and text events into calls of InputFeed. Positions pass through
 * ToScreen, which undoes the fitting done by Window::FitPicture. SDL's finger identifiers are
 * exchanged for slot numbers in mFingers, so a finger's moves count from when it came down until
 * it lifts or ReleaseAll forgets it.
 */
#include "platform/device/WindowInput.h"

#include "platform/device/Window.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

#include <SDL.h>

namespace veldrane {
namespace {

// Several codes may give the same key: the back key acts as Escape, and the keypad's Enter as
// Return.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_LEFT, Key::Left},        {SDLK_RIGHT, Key::Right},       {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},        {SDLK_HOME, Key::Home},         {SDLK_END, Key::End},
    {SDLK_ESCAPE, Key::Escape},    {SDLK_AC_BACK, Key::Escape},    {SDLK_MENU, Key::Menu},
    {SDLK_APPLICATION, Key::Menu}, {SDLK_RETURN, Key::Return},     {SDLK_KP_ENTER, Key::Return},
    {SDLK_TAB, Key::Tab},          {SDLK_SPACE, Key::Space},       {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},    {SDLK_LCTRL, Key::LeftControl}, {SDLK_RCTRL, Key::RightControl},
    {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift},
};

// In the order of Input's button numbers.
constexpr Uint8 kButtons[Input::kMouseButtons] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};

std::optional<Key> KeyOf(SDL_Keycode code) {
    for (const auto& [known, key] : kKeys) {
        if (known == code) return key;
    }
    // The codes of letters and digits are their characters.
    return code >= SDLK_0 && code <= SDLK_z ? KeyByName(std::string(1, static_cast<char>(code))) : std::nullopt;
}

// A window's points are counted from its top left.
Vec2 ToScreen(Vec2 point, int windowWidth, int windowHeight) {
    const RectInt picture = Window::FitPicture(windowWidth, windowHeight);
    // Flips the height, as the result is counted from the bottom left. With a 1080x1920 Screen
    // shown as 540x960 at x 530 of a 1600x960 window, the point (800, 240) becomes (270, 720) in
    // the picture and (540, 1440) on the Screen. Points beside the picture give positions outside
    // the Screen.
    const Vec2 inPicture(point.x - picture.x, windowHeight - point.y - picture.y);
    return inPicture / Vec2(picture.width, picture.height) * Vec2(Screen::Width(), Screen::Height());
}

}  // namespace

void WindowInput::Feed(const SDL_Event& event, int windowWidth, int windowHeight) {
    const auto moveMouse = [&](int x, int y) {
        // The half moves the position from the corner of the point to its middle.
        InputFeed::MouseMove(ToScreen(Vec2(x, y) + 0.5f, windowWidth, windowHeight));
    };
    switch (event.type) {
        case SDL_MOUSEMOTION: return moveMouse(event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position goes first, so the press or release happens where the pointer is now.
            moveMouse(event.button.x, event.button.y);
            return InputFeed::MouseButton(static_cast<int>(std::ranges::find(kButtons, event.button.button) - kButtons),
                                          event.type == SDL_MOUSEBUTTONDOWN);
        case SDL_MOUSEWHEEL: return InputFeed::Wheel(event.wheel.preciseY);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives a finger's place as a share of the window, from 0 to 1.
            const Vec2 point(event.tfinger.x * windowWidth, event.tfinger.y * windowHeight);
            return FeedFinger(event, ToScreen(point, windowWidth, windowHeight));
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const auto key = KeyOf(event.key.keysym.sym)) InputFeed::KeyChange(*key, event.type == SDL_KEYDOWN);
            return;
        case SDL_TEXTINPUT: return InputFeed::Text(event.text.text);
        default: return;
    }
}

void WindowInput::FeedFinger(const SDL_Event& event, Vec2 position) {
    const std::optional<int64_t> finger = event.tfinger.fingerId;
    // A finger coming down takes the first empty slot, and any other event looks for the finger's
    // own. If fingers 7 and 9 hold slots 0 and 1 and 7 lifts, the next one down becomes 0 while 9
    // stays 1.
    const auto slot = std::ranges::find(mFingers, event.type == SDL_FINGERDOWN ? std::optional<int64_t>() : finger);
    // Either all slots are taken, or this finger never got one or has lost it; the event is
    // dropped.
    if (slot == mFingers.end()) return;

    const int id = static_cast<int>(slot - mFingers.begin());
    if (event.type == SDL_FINGERDOWN) {
        *slot = finger;
        InputFeed::TouchDown(id, position);
    } else if (event.type == SDL_FINGERUP) {
        slot->reset();
        InputFeed::TouchUp(id, position);
    } else {
        InputFeed::TouchMove(id, position);
    }
}

void WindowInput::ReleaseAll() {
    // A finger still on the glass has no slot after this, so its moves are ignored until it comes
    // down anew.
    mFingers = {};
    InputFeed::ReleaseAll();
}

}  // namespace veldrane
