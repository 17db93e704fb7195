/*
 * Starts the client from the root component and keeps it ticking. Creation sets up the shared
 * state; the start step then follows gamePlay: Develop loads the config and begins the load
 * routine, Updater hands over to the updater, and Browse does neither. Frame updates watch
 * start-up until the first scene stands or archive damage ends it, and pass the quit keys on to
 * the UI.
 */
#include "app/startup/GameApp.h"

#include "app/ads/GoogleAdMobMgr.h"
#include "app/ads/GoogleFirebaseMgr.h"
#include "app/ads/GoogleGDPRMgr.h"
#include "app/device/qv_gameware.h"
#include "app/net/HTTPWrapMgr.h"
#include "app/plugin/iap.h"
#include "app/scenes/SceneLoad.h"
#include "app/startup/GameAppLoad.h"
#include "app/startup/GameAppVers.h"
#include "foundation/AppRoot.h"
#include "foundation/FWDebugUtil.h"
#include "luahost/LuaToAddonMgr.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Application.h"
#include "platform/core/ArchiveDamage.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"

namespace veldrane {
namespace {

const RegisteredType<GameApp> kGameAppType;

constexpr int kTweenCapacity = 1000;
constexpr int kSequenceCapacity = 400;
constexpr uint32_t kFixedStepsPerFrameCollection = 30;

}  // namespace

void Describe(EnumType<GameApp::GameChoose>& type) {
    using enum GameApp::GameChoose;
    type.Value("Browse", Browse).Value("Develop", Develop).Value("Updater", Updater);
}

void GameApp::Describe(Type<GameApp>& type) {
    type.Base<Behaviour>().Field("kFadePrefab", &GameApp::kFadePrefab).Field("gamePlay", &GameApp::gamePlay);
}

GameObject* GameApp::GetGameObject() { return mInstance ? &mInstance->Component::GetGameObject() : nullptr; }

int GameApp::GetTickCount() { return LuaToAddonMgr::GetTickCount(); }

void GameApp::PreQualityDoInit() {
    Application::vSyncCount = 1;
    Application::targetFrameRate = GameGlobal::FPS;
    Application::runInBackground = true;
    Application::screenNeverSleeps = true;
}

void GameApp::PreIAPDoInit() {
    iap::Init();
    GoogleGDPRMgr::Init();
    GoogleFirebaseMgr::Init();
    GoogleAdMobMgr::Init();
}

void GameApp::ReportStartFailure() {
    if (onStartFailed) onStartFailed();
}

// Stored as well as applied, so that a scene load which sets the rate back returns to this value.
void GameApp::SetFPS(int fps) { Application::targetFrameRate = mSaveFPS = fps; }

int GameApp::GetFPS() { return Application::targetFrameRate; }

void GameApp::OnCreate() {
    mInstance = this;
    AppRoot::component = this;
    qv_gameware::dataPath = Application::ArchivePath();
    LuaToAddonMgr::mStartTickCount = Clock::TickCount();
    LuaToAddonMgr::mBrowseMode = gamePlay == GameChoose::Browse;

    Random::Seed(Clock::TickCount());
    Application::targetFrameRate = GameGlobal::FPS;
    Application::backgroundLoadingPriority = LoadingPriority::High;
    Tweens::SetCapacity(kTweenCapacity, kSequenceCapacity);
    if (attachDebugClient) attachDebugClient(*GetGameObject());
    FWDebugUtil::LogNote("GameApp Awake");
    Orlin::HTTPWrapMgr::Create();

    // Begun here so that the bundle's assets can load in the background before OnStart starts the
    // updater. If the config fails, nothing is preloaded, and the updater later reports the failed
    // start.
    if (gamePlay == GameChoose::Updater) GameAppVers::PreloadUpdateBundle();
}

void GameApp::OnStart() {
    if (gamePlay == GameChoose::Updater) GameAppVers::StartUpdate();
    if (gamePlay != GameChoose::Develop) return;
    if (GameAppVers::LoadConfig()) {
        GameAppLoad::StartLoad();
    } else {
        ReportStartFailure();
    }
}

// A damaged script, table or picture of the client's own archive leaves start-up waiting for ever, so until the first
// scene is up any damage found in it ends the run. Later on a damaged asset fails alone, as it is logged.
void GameApp::WatchStartUp() {
    if (const std::optional<std::string> damage = ArchiveDamage::First()) {
        // Cleared before the report, so that the failure is told once and not again each frame.
        mIsStartingUp = false;
        FWDebugUtil::LogError("{0}", *damage);
        ReportStartFailure();
    } else if (SceneLoad::HasScene() && !SceneLoad::IsLoading()) {
        // A scene that is still loading keeps the watch on, since damage may yet turn up in what
        // it reads.
        mIsStartingUp = false;
    }
}

void GameApp::OnUpdate() {
    if (mIsStartingUp) WatchStartUp();
    if (Input::KeyDown(Key::Home) || Input::KeyDown(Key::Escape) || Input::KeyDown(Key::Menu)) {
        K2UI2DParent::CallOnEvent("VELDRANE_GAMEQUIT");
    }
}

void GameApp::OnFixedUpdate() {
    // The count stands still until the app has started. Steps 1 to 29 return here; step 30 sets
    // the count back to 0 and collects.
    if (!GameGlobal::IsAppStarted || ++gFixedTickCnt < kFixedStepsPerFrameCollection) return;
    gFixedTickCnt = 0;
    K2UI2DParent::gc();
}

void GameApp::OnApplicationQuit() {
    GameGlobal::IsAppExit = true;
    Orlin::HTTPWrapMgr::Destroy();
}

void GameApp::OnDestroy() {
    // On exit this is left to OnApplicationQuit. Here the manager goes when the root object is
    // destroyed while the program runs on.
    if (!Application::isExiting) Orlin::HTTPWrapMgr::Destroy();
}

}  // namespace veldrane
