// The two children of the windowed launch figure: the client in a real window, paced as a player's is, until the
// title's first drawn frame, and a program that opens the same window and shows one picture. Each prints the moment
// of its first drawn frame on the steady clock, which the parent shares, and ends at once; the client runs on until
// its title screen is current, which it prints too.
#include "bench/ProcessBench.h"
#include "desktop/launch/Launch.h"
#include "luahost/LuaToAddonMgr.h"
#include "luahost/frames/K2UI2DParent.h"
#include "luahost/frames/LuaCSFrame.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/device/Window.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/render/gpu/Frame.h"
#include "platform/render/gpu/GraphicsDevice.h"
#include "platform/scene/FrameLoop.h"

#include <SDL.h>
#include <fmt/format.h>
#include <lua.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace veldrane {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kLimitFrames = 60 * 60;

int64_t Nanoseconds(SteadyClock::time_point moment) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch()).count();
}

int64_t CpuNanoseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

struct Moment {
    SteadyClock::time_point at;
    int frame = 0;
    int64_t mainCpu = CpuNanoseconds(CLOCK_THREAD_CPUTIME_ID);
    int64_t processCpu = CpuNanoseconds(CLOCK_PROCESS_CPUTIME_ID);
};

void Print(std::string_view atLabel, std::string_view framesLabel, Moment moment) {
    fmt::print("{}{}\n{}{}\n", atLabel, Nanoseconds(moment.at), framesLabel, moment.frame);
}

void PrintFirst(Moment moment) {
    Print(kDrawnAtLabel, kFramesLabel, moment);
    fmt::print("{}{}\n{}{}\n", kMainCpuLabel, moment.mainCpu, kProcessCpuLabel, moment.processCpu);
}

// Without tearing anything down, which neither child would do before the player sees its picture.
[[noreturn]] void End() {
    std::fflush(stdout);
    _exit(EXIT_SUCCESS);
}

// The frame that the login scene opens by itself, which is the title.
bool TitleFrameIsShown() {
    const LuaCSFrame* frame = K2UI2DParent::GetLuaCSFrame("Backstage.glue");
    return frame && frame->GetGameObject().ActiveInHierarchy();
}

// A window that the display does not show would leave out what the player waits for.
void RequireRealWindow() {
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") Fail("the window is not on a display");
}

bool TitleIsUp() {
    lua_State* L = LuaToAddonMgr::m_L;
    if (!L) return false;
    if (luaL_dostring(L, "return Nav ~= nil and Nav.Current() == 'login'") != 0) {
        lua_pop(L, 1);
        return false;
    }
    const bool up = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return up;
}

}  // namespace

int ShowTitleInWindow(const std::string& dataFolder) {
    LaunchOptions options;
    options.dataFolder = dataFolder;
    PrepareLaunch(options);
    Window window("Veldrane");
    RequireRealWindow();
    Launch(options);
    // After the drawing's own task, so after the picture has gone to the window: whether that picture held the title.
    SteadyClock::time_point drawn;
    bool titleDrawn = false;
    FrameLoop::AddTask(FrameStage::Draw, [&] {
        drawn = SteadyClock::now();
        titleDrawn = TitleFrameIsShown();
    });
    std::optional<Moment> first;
    for (int frame = 1; frame <= kLimitFrames && !Application::quitRequested; ++frame) {
        window.RunFrame();
        if (StartFailure()) break;
        if (titleDrawn && !first) first = Moment{drawn, frame};
        if (first && TitleIsUp()) {
            PrintFirst(*first);
            Print(kCurrentAtLabel, kCurrentFramesLabel, {drawn, frame});
            End();
        }
    }
    fmt::print(stderr, "the title did not show\n");
    return EXIT_FAILURE;
}

int ShowPictureInWindow(const std::string& dataFolder) {
    Application::persistentDataPath = dataFolder;
    Files::MakeFolder(dataFolder);
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    Window window("Veldrane");
    RequireRealWindow();
    const auto texture = MakeAsset<Texture>(Image::Decode(Files::Read(VELDRANE_BENCH_PICTURE)));
    const Frame frame = PictureOverScreen(*texture);
    Graphics::SetPresenter({});
    SDL_Window* native = SDL_GL_GetCurrentWindow();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(native, &width, &height);
    GraphicsDevice::Get().Draw(frame, Window::FitPicture(width, height));
    SDL_GL_SwapWindow(native);
    PrintFirst({SteadyClock::now(), 1});
    End();
}

}  // namespace veldrane
