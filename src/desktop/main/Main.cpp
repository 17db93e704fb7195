/*
 * Takes the desktop game from its command line to its exit code. Play prepares the paths and
 * settings, opens the window, launches the start scene and runs the frames; whatever it throws
 * ends up on standard error.
 */
#include "desktop/launch/Launch.h"
#include "desktop/main/FrameTimes.h"
#include "platform/core/ScopeExit.h"
#include "platform/device/Window.h"
#include "platform/scene/FrameLoop.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace veldrane {
namespace {

void Play(const LaunchOptions& options) {
    PrepareLaunch(options);
    Window window("Veldrane");
    const auto frameTimes = FrameTimes::FromEnvironment(window);
    // Declared last, so it runs first, also when Launch throws: the window still exists then.
    const ScopeExit shutDown(FrameLoop::Shutdown);
    Launch(options);
    window.Run();
    if (const auto& failure = StartFailure()) throw ClientException(*failure);
}

}  // namespace
}  // namespace veldrane

int main(int argc, char** argv) {
    veldrane::LaunchOptions options;
    CLI::App command("Veldrane, a bubble shooter.", "veldrane");
    options.AddTo(command);
    CLI11_PARSE(command, argc, argv);

    try {
        veldrane::Play(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "veldrane cannot start: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
