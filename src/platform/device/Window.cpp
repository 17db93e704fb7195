/*
 * Opens the SDL window with its OpenGL device and turns the main loop. A turn hands SDL's events
 * to WindowInput or to the focus and pause handling, steps FrameLoop by the time since the last
 * turn, and waits until the next frame is due. Pictures arrive by a callback from Graphics to
 * Present, which fits them to the window and swaps. While paused, a turn does no more than poll
 * for events and sleep.
 */
#include "platform/device/Window.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/device/SystemInfo.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/render/gpu/GraphicsDevice.h"
#include "platform/scene/FrameLoop.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <time.h>

#include <thread>

namespace veldrane {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Leaves room for the title bar, and shows that it is a window.
constexpr float kShareOfDisplay = 0.9f;
constexpr int kSmallestSide = 160;
constexpr std::chrono::milliseconds kPausedPollTime{50};

// Counts the calling thread alone, and not the time it spends asleep or blocked.
std::chrono::nanoseconds ThreadProcessorTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

void StartVideo() {
    // The mouse and the fingers are told apart by the game, so neither may stand in for the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front reaches the game as well; SDL would otherwise
    // swallow it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no display to open a window on: {}", SDL_GetError());

    // With no display SDL falls back on a driver that shows nothing, which will do only for whoever asked for it.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // SDL_GetHint also sees the environment variable of that name, so a driver chosen there is
    // accepted.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("there is no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)");
    }
}

GraphicsDevice& OpenDevice(const std::string& title) {
    StartVideo();
    RectInt size{0, 0, Screen::Width(), Screen::Height()};
    if (SDL_Rect display; SDL_GetDisplayUsableBounds(0, &display) == 0) {
        // The Screen's own size is the upper limit. A 1080x1920 Screen on a display with 1920x1000
        // usable is held to 1080x900, and FitPicture makes that 506x900.
        size = Window::FitPicture(std::min(size.width, TruncateTo(display.w * kShareOfDisplay)),
                                  std::min(size.height, TruncateTo(display.h * kShareOfDisplay)));
    }
    return GraphicsDevice::Open(title, size.width, size.height);
}

void ReadGraphicsFacts() {
    const auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        // glGetString gives null on an error, and a std::string must not be built from that.
        return value ? reinterpret_cast<const char*>(value) : "";
    };
    SystemInfo::graphicsDeviceName = text(GL_RENDERER);
    SystemInfo::graphicsDeviceVendor = text(GL_VENDOR);
    SystemInfo::graphicsDeviceVersion = text(GL_VERSION);
    SystemInfo::graphicsDeviceType = GraphicsApi::OpenGlEs3;
}

}  // namespace

// The device is opened before the body runs, since ReadGraphicsFacts needs its OpenGL context. The
// window is shown last, once the presenter is in place.
Window::Window(const std::string& title) : mDevice(OpenDevice(title)) {
    SystemInfo::ReadMachine();
    ReadGraphicsFacts();
    AudioDevice::Open();
    Graphics::SetPresenter([this](const Frame& frame) { Present(frame); });
    SDL_SetWindowMinimumSize(mDevice.NativeWindow(), kSmallestSide, kSmallestSide);
    SDL_ShowWindow(mDevice.NativeWindow());
    mLastFrame = mNextFrame = SteadyClock::now();
}

Window::~Window() {
    // The presenter holds a pointer to this window, so it must be gone before the window is.
    Graphics::SetPresenter({});
    AudioDevice::Close();
    SDL_HideWindow(mDevice.NativeWindow());
}

void Window::Run() {
    while (!Application::quitRequested) RunFrame();
}

void Window::RunFrame() {
    HandleEvents();
    if (Application::quitRequested) return;
    if (mPaused) {
        std::this_thread::sleep_for(kPausedPollTime);
        // Moved along during a pause, so the first frame after it is not stepped by the pause's
        // whole length.
        mLastFrame = SteadyClock::now();
        return;
    }
    const TimePoint now = SteadyClock::now();
    const auto processor = mObserver ? ThreadProcessorTime() : std::chrono::nanoseconds{};
    // Present sets this during the step. If it is still empty afterwards, the turn showed no
    // picture.
    mShown.reset();
    FrameLoop::Step(std::chrono::duration<float>(now - std::exchange(mLastFrame, now)).count());
    if (mObserver) {
        const TimePoint end = SteadyClock::now();
        mObserver({mShown.value_or(end), end - now, ThreadProcessorTime() - processor});
    }
    WaitForNextFrame();
}

RectInt Window::FitPicture(int windowWidth, int windowHeight) {
    const Vec2 screen(Screen::Width(), Screen::Height());
    // The smaller scale wins, so both sides fit. A 1080x1920 Screen in a 1600x960 window is scaled
    // by 0.5 to 540x960, which leaves 530 on either side.
    const float scale = std::min(windowWidth / screen.x, windowHeight / screen.y);
    // At least 1 each way, as WindowInput divides by the picture's sides.
    const int width = std::max(RoundToInt(screen.x * scale), 1);
    const int height = std::max(RoundToInt(screen.y * scale), 1);
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

void Window::HandleEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) {
            Application::quitRequested = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window.event);
        } else {
            int width = 0, height = 0;
            // Events count in the window's points, so this asks for the window's size and not, as
            // Present does, for the drawable's size in pixels.
            SDL_GetWindowSize(mDevice.NativeWindow(), &width, &height);
            mInput.Feed(event, width, height);
        }
    }
}

void Window::HandleWindowEvent(int kind) {
    switch (kind) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return FrameLoop::NotifyFocus(true);
        // What is let go while another window has the focus may never be reported here, so it is
        // released now and cannot stay held.
        case SDL_WINDOWEVENT_FOCUS_LOST: mInput.ReleaseAll(); return FrameLoop::NotifyFocus(false);
        case SDL_WINDOWEVENT_MINIMIZED: return SetPaused(!Application::runInBackground);
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: return SetPaused(false);
        default: return;
    }
}

void Window::SetPaused(bool paused) {
    // SDL may send several of these events for one change, such as shown and restored. Repeats
    // stop here, so FrameLoop hears of a change once.
    if (std::exchange(mPaused, paused) == paused) return;
    if (paused) AudioDevice::Suspend();
    FrameLoop::NotifyPause(paused);
}

void Window::Present(const Frame& frame) {
    SDL_Window* window = mDevice.NativeWindow();
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) return;
    // Empty at first, which equals no number, so the first picture sets the interval and later
    // ones do so when it has changed.
    if (std::exchange(mSwapInterval, Application::vSyncCount) != Application::vSyncCount) {
        SDL_GL_SetSwapInterval(Application::vSyncCount);
    }
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    mDevice.Draw(frame, FitPicture(width, height));
    SDL_GL_SwapWindow(window);
    if (mObserver) mShown = SteadyClock::now();
}

// Vertical sync may be missing, or faster than the rate asked for. Where it keeps the pace this never sleeps.
void Window::WaitForNextFrame() {
    // Zero or less sets no limit here, and must not reach the division below.
    if (Application::targetFrameRate <= 0) return;
    const auto period = std::chrono::nanoseconds(std::chrono::seconds(1)) / Application::targetFrameRate;
    // Frames are due on a steady beat, and a late one may be made up for by one period at most.
    // With a period of 20 ms, a frame due at 100 and a stall until 300, the next is due at
    // max(120, 280) = 280, so there is no long burst of frames to catch up.
    mNextFrame = std::max(mNextFrame + period, SteadyClock::now() - period);
    mDevice.UseIdleTime(mNextFrame);
    std::this_thread::sleep_until(mNextFrame);
}

}  // namespace veldrane
