/*
 * Runs the window against a real X server and checks what reaches its screen, the mouse, the frame
 * timing and the end on SIGTERM, then tests preferences, locale names and memory figures.
 * VirtualDisplay starts the server and points the environment at it, so it has to exist before the
 * Window that connects to it. Pictures are checked from outside the program, by reading the
 * server's frame buffer file after frames have run. The environment and the stored preferences
 * belong to the whole process, not to one test.
 */
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/device/Preferences.h"
#include "platform/device/SystemInfo.h"
#include "platform/device/Window.h"
#include "platform/input/Input.h"
#include "platform/render/Atlas.h"
#include "platform/render/Image.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "support/Engine.h"
#include "support/Screen.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace veldrane::test {
namespace {

// A real X server of 800 by 600 for this process, whose picture is a file.
class VirtualDisplay {
public:
    VirtualDisplay() {
        // The server picks a free display number itself and writes it, with a line end, to the
        // descriptor named after -displayfd. It inherits the pipe's write end, so that number is
        // valid in the server too.
        int numberPipe[2];
        if (pipe(numberPipe) != 0) Fail("no pipe");
        const std::string descriptor = std::to_string(numberPipe[1]);
        const char* arguments[] = {"Xvfb",     "-displayfd", descriptor.c_str(),
                                   "-screen",  "0",          "800x600x24",
                                   "-noreset", "-fbdir",     Application::persistentDataPath.c_str(),
                                   nullptr};
        if (posix_spawnp(&mServer, "Xvfb", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
            Fail("no Xvfb");
        // With this copy left open, a server that died early would leave the read below waiting
        // for ever, as a pipe reports its end only when no writer is left.
        close(numberPipe[1]);
        std::string display = ":";
        // Blocks until the server has written its number, which also means that it is ready for
        // connections.
        for (char digit; read(numberPipe[0], &digit, 1) == 1 && digit != '\n';) display += digit;
        close(numberPipe[0]);
        // SDL reads both variables when its video starts, so they are set before any Window is
        // made. They stay set after this object is gone.
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    ~VirtualDisplay() {
        kill(mServer, SIGTERM);
        // Collects the ended server, which would otherwise stay behind as a zombie process, and
        // makes sure that it is gone before the next display starts.
        waitpid(mServer, nullptr, 0);
    }

    // From the top left. The file ends with the pixels, blue first.
    static Color32 Pixel(int x, int y) {
        const std::string file = Files::Read(Application::persistentDataPath + "/Xvfb_screen0");
        // Counted back from the end, so the length of the file's header does not matter. A pixel
        // is 4 bytes and a row 800 pixels: the last one, (799, 599), starts 4 * (800 * 1 - 799) =
        // 4 bytes before the end, and (0, 0) starts 4 * 480000 before it.
        const auto* pixel = reinterpret_cast<const uint8_t*>(file.data() + file.size()) - 4 * (800 * (600 - y) - x);
        return {pixel[2], pixel[1], pixel[0]};
    }

private:
    pid_t mServer = 0;
};

TEST(Window, ShowsTheSceneTakesTheMouseAndEndsOnSigterm) {
    // Declared before the window, so that it is destroyed after it and the server outlives its
    // client.
    const VirtualDisplay display;
    Window window("Test");
    constexpr Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};
    Image squares(40, 20, kRed);
    squares.Paste(20, 0, Image(20, 20, kGreen));
    const auto atlas = MakeAsset<Atlas>(MakeAsset<Texture>(std::move(squares)),
                                        std::vector<AtlasSprite>{{"red", 0, 0, 20, 20}, {"green", 20, 0, 20, 20}});
    // The window is 304 by 540, in the middle of the display: 270 pixels to a unit, with the origin at (400, 300).
    Spawn(R"({"components": {"Camera": {"backgroundColor": "#0000ff"},
              "LineRenderer": {"points": [[-1, 0.5], [1, 0.5]], "startWidth": 0.2, "endWidth": 0.2, "color": "#ff0000"}},
              "children": [
                {"name": "Sprite", "position": [0.2, -0.4], "components": {"SpriteRenderer": {"atlas": "a", "sprite": "green",
                  "pixelsPerUnit": 100}}},
                {"name": "Sparks", "position": [-0.3, -0.4], "components": {"ParticleSystem": {"atlas": "a", "sprites": ["red"],
                  "bursts": [{"count": 1}], "size": 0.2, "lifetime": 100}}}]})",
          [&atlas](std::string_view) { return atlas.Get(); });
    // A world point (x, y) is at pixel (400 + 270x, 300 - 270y): the line at y 0.5 is at row 165,
    // the sprite at (0.2, -0.4) at (454, 408) and the particle at (319, 408). Both squares are 54
    // pixels wide, so column 400 between them shows the background, as does row 250 below the
    // line.
    const std::pair<std::array<int, 2>, Color32> expected[] = {
        {{400, 165}, kRed}, {{454, 408}, kGreen}, {{319, 408}, kRed}, {{400, 250}, kBlue}, {{400, 408}, kBlue}};
    const auto shown = [&expected] {
        return std::ranges::all_of(expected, [](const auto& point) {
            return VirtualDisplay::Pixel(point.first[0], point.first[1]) == point.second;
        });
    };
    // The server maps and paints the window in its own time, so frames run until all the points
    // match, 300 at most. The loop after it then names each point that is still wrong.
    for (int i = 0; i < 300 && !shown(); ++i) window.RunFrame();
    for (const auto& [at, color] : expected)
        EXPECT_EQ(VirtualDisplay::Pixel(at[0], at[1]), color) << at[0] << "," << at[1];

    SDL_Window* native = SDL_GL_GetCurrentWindow();
    SDL_SetWindowSize(native, 500, 320);
    // The new size comes back from the server as an event, which may take more than one frame to
    // arrive.
    for (int i = 0; i < 5; ++i) window.RunFrame();
    // The picture is now 180 by 320, from x = 160.
    SDL_Event click{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 205, .y = 80}};
    SDL_PushEvent(&click);
    window.RunFrame();
    EXPECT_TRUE(Input::MouseDown(0));
    // The centre of the clicked pixel is 45.5 from the picture's left edge and 320 - 80.5 = 239.5
    // from its bottom. At four screen units to a pixel that is (182, 958).
    EXPECT_LT(glm::distance(Input::MousePosition(), Vec2(182, 958)), 0.1f);

    // The signal is handled before raise returns, so Run starts with it already taken and has to
    // return because of it.
    raise(SIGTERM);
    window.Run();
    EXPECT_TRUE(Application::quitRequested);
}

TEST(Window, TellsWhenEachPictureWasShownAndWhatItsTurnCost) {
    const VirtualDisplay display;
    Window window("Test");
    Spawn(R"({"components": {"Camera": {"backgroundColor": "#0000ff"}}})");
    std::vector<Window::Timing> turns;
    std::vector<std::pair<Window::TimePoint, Window::TimePoint>> spans;
    // The callback refers to a vector that is destroyed before the window, so no frame may run
    // after the vector is gone.
    window.Observe([&turns](const Window::Timing& timing) { turns.push_back(timing); });
    for (int i = 0; i < 8; ++i) {
        const auto start = std::chrono::steady_clock::now();
        window.RunFrame();
        spans.emplace_back(start, std::chrono::steady_clock::now());
    }
    // Stops the test here on a wrong count, as the loop and the pacing check index the turns by
    // number.
    ASSERT_EQ(turns.size(), 8u);
    for (size_t i = 0; i < turns.size(); ++i) {
        const auto [start, end] = spans[i];
        EXPECT_GT(turns[i].shown, start) << i;
        EXPECT_LT(turns[i].shown, end) << i;
        EXPECT_LE(turns[i].work, end - start) << i;
        EXPECT_GT(turns[i].processor.count(), 0) << i;
    }
    // Paced at the default 60 a second, whatever the drawing took. A late frame is made up by up to a period of the
    // next one's wait, so of the six periods from the second picture to the last at least four remain.
    EXPECT_GE(turns[7].shown - turns[1].shown, std::chrono::milliseconds(60));

    // An empty function ends the observing: the frame after it adds no ninth turn.
    window.Observe({});
    window.RunFrame();
    EXPECT_EQ(turns.size(), 8u);
}

TEST(Window, SaysWhenThereIsNoDisplay) {
    // A VirtualDisplay made earlier in this process has left its variables set, and a Wayland
    // session would offer SDL another display.
    for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        unsetenv(variable);
    EXPECT_THAT([] { Window("Test"); }, testing::ThrowsMessage<ClientException>(testing::HasSubstr("no display")));
}

TEST(Preferences, OutliveTheRunAndADamagedFile) {
    Preferences::SetString("version", "1.2 \"β\"");
    Preferences::SetString("gone", "x");
    Preferences::DeleteKey("gone");
    // Stands for a new run: what is read below has to come from the file.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("version"), "1.2 \"β\"");
    EXPECT_EQ(Preferences::GetString("gone"), "");

    EngineLogCapture log;
    // The JSON breaks off with two braces open. The reload has to go on without the old values and
    // log one message, not throw.
    Files::Replace(Application::persistentDataPath + "/preferences.json", "{\"texts\": {");
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("version"));
    EXPECT_EQ(log.Take().size(), 1u);
}

TEST(SystemInfo, LanguageOfLocale) {
    using enum SystemLanguage;
    const std::pair<std::string_view, SystemLanguage> cases[] = {{"de_DE.UTF-8", German},
                                                                 {"JA", Japanese},
                                                                 {"zh", Chinese},
                                                                 {"zh_CN.UTF-8", ChineseSimplified},
                                                                 {"zh-Hant-HK", ChineseTraditional},
                                                                 {"C", Other},
                                                                 {"", Other}};
    // Case and encoding do not matter. For Chinese the region or script decides: CN gives the
    // simplified form, Hant the traditional, and a bare "zh" neither.
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

// The debug client takes these once a second in frames of play, which allocate nothing.
TEST(SystemInfo, MemoryFiguresAreTakenWithoutAllocating) {
    // Less than any test program holds.
    constexpr uint64_t kSomeResident = uint64_t{4} << 20;
    const size_t before = AllocationCount();
    const MemoryFigures memory = SystemInfo::Memory();
    // Compared before the other checks, so that nothing but the call to Memory lies between the
    // two counts.
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_GE(memory.resident, kSomeResident);
    EXPECT_GE(memory.peakResident, memory.resident);
}

}  // namespace
}  // namespace veldrane::test
