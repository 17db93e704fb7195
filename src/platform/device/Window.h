// The game's window and main loop. It shows the Screen's picture as large as fits, whatever its own shape, feeds
// Input, and opens the sound device. There is one at most, and it must exist before anything has been drawn.
#pragma once

#include "platform/device/WindowInput.h"

#include <chrono>
#include <functional>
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

    using TimePoint = std::chrono::steady_clock::time_point;

    // How one turn of the loop went, for whoever measures the frames that a player sees.
    struct Timing {
        // When its picture had gone to the window; the turn's end when it showed none.
        TimePoint shown;
        // From the turn's start to the end of its frame, the wait for the next turn left out.
        std::chrono::nanoseconds work;
        // The main thread's processor time in that.
        std::chrono::nanoseconds processor;
    };
    // Called after each turn that ran a frame. Measuring costs two clock reads a turn, so it is left off without one.
    void Observe(std::function<void(const Timing&)> observer) { mObserver = std::move(observer); }

    // The largest rectangle of the picture's shape in the middle of a window.
    static RectInt FitPicture(int windowWidth, int windowHeight);

private:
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
    std::function<void(const Timing&)> mObserver;
    std::optional<TimePoint> mShown;
};

}  // namespace veldrane
