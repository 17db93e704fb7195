// The game's window and main loop. It shows the Screen's picture as large as fits, whatever its own shape, feeds
// Input, and opens the sound device. There is one at most, and it must exist before anything has been drawn.
#pragma once

#include "platform/device/WindowInput.h"

#include <chrono>
#include <string>

namespace veldrane {

class GraphicsDevice;
struct Frame;

class Window {
public:
    // Set Application::persistentDataPath and the Screen's size first. Fills in SystemInfo. Throws, saying why, when
    // there is no display or no OpenGL ES 3.
    explicit Window(const std::string& title);
    Window(const Window&) = delete;
    ~Window();

    // Runs frames until Application::quitRequested, which closing the window, SIGINT and SIGTERM set too. The caller
    // then calls FrameLoop::Shutdown.
    void Run();
    // One turn of that loop: events, a frame, the picture, and the wait that keeps the frame rate.
    void RunFrame();

    // The largest rectangle of the picture's shape in the middle of a window.
    static RectInt FitPicture(int windowWidth, int windowHeight);

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    void HandleEvents();
    void HandleWindowEvent(int kind);
    void SetPaused(bool paused);
    void Present(const Frame& frame);
    void WaitForNextFrame();

    GraphicsDevice& mDevice;
    WindowInput mInput;
    bool mPaused = false;
    std::optional<int> mSwapInterval;
    TimePoint mLastFrame;
    TimePoint mNextFrame;
};

}  // namespace veldrane
