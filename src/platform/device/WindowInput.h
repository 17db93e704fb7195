// Turns the window system's mouse, finger, key and text events into the InputFeed's.
#pragma once

#include "platform/core/Maths.h"

#include <array>
#include <cstdint>
#include <optional>

union SDL_Event;

namespace veldrane {

class WindowInput {
public:
    // Other events are passed over. The window's size is in the units of its mouse positions.
    void Feed(const SDL_Event& event, int windowWidth, int windowHeight);
    void ReleaseAll();

private:
    void FeedFinger(const SDL_Event& event, Vec2 position);

    // The window system's id of the finger that has each of our small ones.
    std::array<std::optional<int64_t>, 10> mFingers;
};

}  // namespace veldrane
