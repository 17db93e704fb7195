// Every test starts with no display, no sound device, a virtual clock, a fixed seed and an empty data folder.
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    using namespace veldrane;
    testing::InitGoogleMock(&argc, argv);

    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Clock::UseVirtual();
    Random::Seed(1);

    std::string folder = std::filesystem::temp_directory_path() / "veldrane-test-XXXXXX";
    if (!mkdtemp(folder.data())) return EXIT_FAILURE;
    Application::persistentDataPath = folder + "/data";
    Application::dataPath = folder + "/veldrane";
    Files::MakeFolder(Application::persistentDataPath);

    const int result = RUN_ALL_TESTS();
    FrameLoop::Shutdown();
    Files::DeleteFolder(folder);
    return result;
}
