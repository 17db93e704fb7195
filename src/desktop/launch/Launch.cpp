#include "desktop/launch/Launch.h"

#include "app/device/qv_gameware.h"
#include "app/plugin/iap.h"
#include "app/saves/BrevikSave.h"
#include "app/scenes/SceneLoad.h"
#include "app/startup/GameApp.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUri.h"
#include "assets/pools/AssetPoolManager.h"
#include "config/records/MBLoader.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "luaapi/LuaLibraries.h"
#include "luahost/LuaToAddonMgr.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Application.h"
#include "platform/core/ArchiveDamage.h"
#include "platform/core/ClientSettings.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Files.h"
#include "platform/core/FolderLock.h"
#include "platform/core/Text.h"
#include "platform/device/SystemInfo.h"
#include "platform/render/Atlas.h"
#include "platform/render/Screen.h"
#include "platform/render/animation/SpriteAnimator.h"
#include "platform/scene/Bundle.h"
#include "platform/services/phone/PhonePlugin.h"
#include "puzzle/board/BubblesFooter.h"
#include "services/AudioSourceMgr.h"
#include "services/GameDefine.h"
#include "tools/debug/LowMemoryManager.h"
#include "tools/debug/TcpClient.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>

namespace veldrane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStartScene = "StartScene";

std::string gLastError;
// Held for the whole run: the save is read once, so a second copy on the same data would write over the first one's.
std::unique_ptr<FolderLock> gDataLock;
std::optional<std::string> gStartFailure;

std::string DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/veldrane";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/veldrane";
    Fail("there is no home folder to keep the data in: give --data");
}

void SetScreenSize(std::string_view size) {
    const auto sides = Split(size, 'x');
    const auto width = ParseNumber<int>(sides.front());
    const auto height = ParseNumber<int>(sides.back());
    if (sides.size() != 2 || !width || !height) Fail("--size {} is not a size such as 720x1280", size);
    Screen::SetSize(*width, *height);
}

// The game's own log goes nowhere without a debug tool, so the error that ends start-up is kept for the console.
// With the log on, its lines come through the engine's log instead.
void WatchStartFailure() {
    if (FWDebugUtil::EnableLog) {
        [[maybe_unused]] static const int subscription = EngineLog::Subscribe([](const LogLine& line) {
            if (line.kind != LogKind::Log && line.kind != LogKind::Warning) gLastError = line.message;
        });
        return;
    }
    static const FWDebugUtil::Sink earlier = FWDebugUtil::SetSink([](LogType type, std::string_view line) {
        if (type == LogType::Error) gLastError = line;
        if (earlier) earlier(type, line);
    });
}

// Read once, before anything logs: the switch holds for the whole run.
void SwitchGameLog(const LaunchOptions& options) {
    FWDebugUtil::EnableLog = options.log || ClientSettings::Get().enableLog;
    EngineLog::SetEchoNotes(FWDebugUtil::EnableLog);
}

void NoteStartFailure() {
    gStartFailure = gLastError;
    Application::quitRequested = true;
}

// The game's log lines go to the debug tool, and nowhere else.
void ForwardLogToDebugClient() {
    static const FWDebugUtil::Sink earlier = FWDebugUtil::SetSink([](LogType type, std::string_view line) {
        GM_TOOL::TcpClient::fprintf(static_cast<GM_TOOL::LOG_TYPE>(type), line);
        if (earlier) earlier(type, line);
    });
}

// The screen's shape sizes the puzzle's grid.
void AdaptPuzzle(const PortraitMetrics& metrics) {
    BubblesFooter::rows = metrics.rows;
    BubblesFooter::zoomTree = metrics.zoomTree;
    BubblesFooter::PixSpriteScale = metrics.PixSpriteScale;
    BubblesFooter::PixWideRatio = metrics.PixWideRatio;
    BubblesFooter::Pix2ScrHeight = metrics.Pix2ScrHeight;
}

// Every place where a lower layer has to reach a higher one, in the order of the layers. A hook left out here fails
// silently in the game; the tests boot the client and name any that is still empty.
// Those of the pools and the sound manager do nothing until their manager has started, as if they were empty.
void SetHooks() {
    Atlas::onUse = &AssetPoolManager::RegisterUsedAtlas;
    SpriteAnimator::playFromPool = &AssetPoolManager::PlayFromPool;
    GameGlobal::onMusicSettingChanged = &AudioSourceMgr::UpdateMusicVolume;
    GameGlobal::onSoundSettingChanged = &AudioSourceMgr::UpdateSoundVolume;
    UJsonBaseC::writeLater = &BrevikSave::WriteLater;
    UJsonBaseC::waitForWrites = &BrevikSave::WaitForWrites;
    Orlin::AssetBundleManager::isSceneLoading = &SceneLoad::IsLoading;
    Orlin::AssetBundleUri::callActivity = [](std::string_view method, const std::string& argument) {
        PhonePlugin::Get().Call(method, {argument});
    };
    Orlin::MBLoader::onStartUpLoaded = &GameDefine::OnGameStart;
    LuaToAddonMgr::openLibraries = [](lua_State* L) {
        for (const LuaToAddonMgr::Library library : LuaLibraries()) library(L);
    };
    K2UI2DParent::getCurTime = &qv_gameware::GetCurTime;
    K2UI2DParent::pluginCommand = &iap::Command;
    K2UI2DParent::onPortraitAdapted = &AdaptPuzzle;
    GameApp::attachDebugClient = [](GameObject& root) {
        LowMemoryManager::Load(root);
        GM_TOOL::TcpClient::Load(root);
    };
    GameApp::onStartFailed = &NoteStartFailure;
    ForwardLogToDebugClient();
}

}  // namespace

void LaunchOptions::AddTo(CLI::App& command) {
    using enum GameApp::GameChoose;
    static const std::map<std::string, GameApp::GameChoose> kModes{
        {"develop", Develop}, {"updater", Updater}, {"browse", Browse}};

    command.add_option("--data", dataFolder, "Where saves and settings are kept")
        ->type_name("DIR")
        ->check([](const std::string& folder) { return folder.empty() ? "the data folder's name is empty" : ""; });
    command
        .add_option_function<std::string>(
            "--mode", [this](const std::string& name) { mode = kModes.at(name); }, "How the client starts (develop)")
        ->check(CLI::IsMember(kModes));
    command.add_option("--size", size, "The picture's size in pixels (720x1280)")->type_name("WxH");
    command.add_option("--language", language, "Stands in for the system's language: en, zh, ja...")->type_name("CODE");
    command.add_flag("--log", log, "Prints the game's log on standard error, where it would go to the debug tool");
    command.footer(
        "Modes:\n"
        "  develop   plays the game\n"
        "  updater   shows the updater's screen first, then plays\n"
        "  browse    starts only the engine and its link to the debug tool, for trying the tool: no scripts and no\n"
        "            game, so the window stays empty until it is closed");
}

void PrepareLaunch(const LaunchOptions& options) {
    SetScreenSize(options.size);
    Application::dataPath = fs::read_symlink("/proc/self/exe");
    if (!Files::Exists(Application::ArchivePath())) Fail("the archive {} is missing", Application::ArchivePath());

    const std::string dataFolder = options.dataFolder.empty() ? DefaultDataFolder() : options.dataFolder;
    Files::MakeFolder(dataFolder);
    Application::persistentDataPath = fs::canonical(dataFolder);
    gDataLock = FolderLock::TryTake(Application::persistentDataPath);
    if (!gDataLock) Fail("the data folder {} is in use by another copy of the game", Application::persistentDataPath);
    if (gDataLock->Holds()) {
        // While we hold the lock, every scratch file there is one that a run of ours left behind.
        Files::DeleteScratchLeftovers(Application::persistentDataPath);
    } else {
        fmt::print(stderr, "veldrane: the data folder {} cannot be written to: progress will not be saved\n",
                   Application::persistentDataPath);
    }
    SwitchGameLog(options);
}

void Launch(const LaunchOptions& options) {
    if (!options.language.empty()) SystemInfo::language = LanguageOfLocale(options.language);
    SetHooks();
    WatchStartFailure();

    const auto scene = Resources::Load<GameObject>(kStartScene);
    if (!scene && ArchiveDamage::First()) throw ClientException(*ArchiveDamage::First());
    if (!scene) Fail("the archive {} has no start scene", Application::ArchivePath());
    scene->RequireComponent<GameApp>().gamePlay = options.mode;
    Instantiate(*scene);
}

const std::optional<std::string>& StartFailure() { return gStartFailure; }

}  // namespace veldrane
