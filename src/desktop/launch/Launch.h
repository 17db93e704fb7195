// What the game and the scenario runner share: the command line, and the way from it to the start scene.
#pragma once

#include "app/startup/GameApp.h"

namespace CLI {
class App;
}

namespace veldrane {

struct LaunchOptions {
    // Adds the options that fill in the fields below.
    void AddTo(CLI::App& command);

    std::string dataFolder;
    GameApp::GameChoose mode = GameApp::GameChoose::Develop;
    std::string size = "720x1280";
    // Empty for the system's.
    std::string language;
    // Or the setting enableLog: the game's log is printed on standard error.
    bool log = false;
};

// Sets the paths and the screen's size, and reads the settings. Throws, saying why, when the client cannot run.
void PrepareLaunch(const LaunchOptions& options);
// Ties the layers together and makes the start scene; the frames that follow do the rest. When that fails later on,
// the application is asked to quit and StartFailure tells why.
void Launch(const LaunchOptions& options);
const std::optional<std::string>& StartFailure();

}  // namespace veldrane
