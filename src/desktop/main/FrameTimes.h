// Records how long each frame of the window took, for measuring what a player sees: VELDRANE_FRAME_TIMES=FILE in the
// environment turns it on, and the file is written when the game ends.
#pragma once

#include <memory>

namespace veldrane {

class Window;

class FrameTimes {
public:
    // Null unless the environment asks for it. It watches the window until it goes.
    static std::unique_ptr<FrameTimes> FromEnvironment(Window& window);
    virtual ~FrameTimes() = default;
};

}  // namespace veldrane
