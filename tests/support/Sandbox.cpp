/*
 * Sets up the process for a test on construction and undoes it on destruction. The environment,
 * the virtual clock and the seed are set before the folder is made.
 */
#include "support/Sandbox.h"

#include "platform/core/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"

#include <cstdlib>
#include <filesystem>

namespace veldrane::test {

Sandbox::Sandbox() : mFolder(std::filesystem::temp_directory_path() / "veldrane-test-XXXXXX") {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Clock::UseVirtual();
    Random::Seed(1);

    if (!mkdtemp(mFolder.data())) Fail("cannot make the folder {}", mFolder);
    Application::persistentDataPath = mFolder + "/data";
    Application::dataPath = mFolder + "/veldrane";
    Files::MakeFolder(Application::persistentDataPath);
}

Sandbox::~Sandbox() {
    // The engine stops while its folder still exists; only then is the folder deleted.
    FrameLoop::Shutdown();
    RunGuarded([this] { Files::DeleteFolder(mFolder); });
}

}  // namespace veldrane::test
