/*
 * Runs the update screen. The update bundle is opened ahead of time; the routine that Init starts
 * waits for it, builds the screen from its prefab and sets the update script going. The screen
 * polls the script for a verdict: Retry runs it again after a pause, and Finished brings the bar
 * to its middle and starts the game's load. The rest of the bar fills while a scene loads, and
 * then the screen destroys itself and its bundle is unloaded.
 */
#include "app/updater/GameUpdater.h"

#include "app/scenes/SceneLoad.h"
#include "app/startup/GameApp.h"
#include "app/startup/GameAppLoad.h"
#include "app/startup/GameAppVers.h"
#include "app/updater/UpdateScript.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUri.h"
#include "assets/table/UpdateFiles.h"
#include "foundation/CoroutineTool.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Application.h"
#include "platform/device/SystemInfo.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/text/Label.h"

namespace veldrane {
namespace {

using Orlin::AssetBundleUri;
using Verdict = UpdateScript::Verdict;

const RegisteredType<GameUpdater> kGameUpdaterType;
const RegisteredType<ButtonCallLua> kButtonCallLuaType;

// Where the update's share of the bar ends and the game's begins.
constexpr float kBarMiddle = 0.5f;
constexpr int kBarSteps = 10;

void TakeScript(Bundle& bundle, std::string_view name, std::optional<std::string>& script) {
    // A bundle without this text leaves the script as it was, so one that GameAppVers took from
    // the version package stays in use.
    if (const auto* text = bundle.Load(name).As<TextAsset>()) script = text->Bytes();
}

}  // namespace

void GameUpdater::Describe(Type<GameUpdater>& type) {
    type.Base<Behaviour>()
        .Field("m_VersionLabel", &GameUpdater::m_VersionLabel)
        .Field("m_ProgressText", &GameUpdater::m_ProgressText)
        .Field("m_PromptTitle", &GameUpdater::m_PromptTitle)
        .Field("m_ProgressBar", &GameUpdater::m_ProgressBar)
        .Field("m_LOGO_zh", &GameUpdater::m_LOGO_zh)
        .Field("m_LOGO_us", &GameUpdater::m_LOGO_us)
        .Field("m_LOGO_jp", &GameUpdater::m_LOGO_jp)
        .Method("OnProgressChange", &GameUpdater::OnProgressChange)
        .Method("SendVoidOpRetryUpdate", &GameUpdater::SendVoidOpRetryUpdate)
        .Method("SendVoidOpSwitch2Game", &GameUpdater::SendVoidOpSwitch2Game);
}

void ButtonCallLua::Describe(Type<ButtonCallLua>& type) {
    type.Base<Behaviour>().Field("luaFunction", &ButtonCallLua::luaFunction).Method("onClick", &ButtonCallLua::onClick);
}

GameUpdater::GameUpdater() = default;
GameUpdater::~GameUpdater() = default;

int GameUpdater::IsCN() {
    switch (SystemInfo::language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional: return kChinese;
        case SystemLanguage::Japanese: return kJapanese;
        default: return kWestern;
    }
}

void GameUpdater::PreloadUpdateBundle() {
    LoadUpdateBundle();
    // Loads in the background; DoUpdaterRoutine waits for this request before it takes the assets.
    if (mUpdateBundleInfo->bundle) mUpdateBundleInfo->request = mUpdateBundleInfo->bundle->LoadAllAsync();
}

void GameUpdater::LoadUpdateBundle() {
    if (mUpdateBundleInfo) return;
    // The entry is made before anything is opened, so after a failure it exists with a null
    // bundle. LoadUpdateAssets checks for both cases.
    const auto tryOpen = [&info = mUpdateBundleInfo.emplace()](std::string uri) {
        info.uri = std::move(uri);
        info.bundle = Bundle::Open(info.uri);
        if (!info.bundle) FWDebugUtil::LogError("[GameUpdater]load update bundle failed. {0}", info.uri);
        return info.bundle != nullptr;
    };

    const std::string name(Orlin::AssetBundleManager::updateGameBundleName);
    const std::string& updateFolder = AssetBundleUri::Get().m_dir_update;
    const auto update = updateFolder.empty() ? std::nullopt : Orlin::VerifiedUpdateFile(updateFolder + name);
    // The archive's copy is used when the update folder has no verified bundle, and also when the
    // verified one does not open.
    if (!update || !tryOpen(*update)) tryOpen(AssetBundleUri::InArchive(name));
}

void GameUpdater::Init() {
    ++updaterLoadCount;
    Application::screenNeverSleeps = true;
    CoroutineToolX::X_StartBoostCoroutine(*GameApp::mInstance, "UpdaterWrap", DoUpdaterRoutine());
}

Routine GameUpdater::DoUpdaterRoutine() {
    // The first run has no game to wind down. From the second on, the old scene and its assets go
    // before the new screen is made.
    if (updaterLoadCount > 1) co_yield CoroutineTool::SafeCoroutine("GameUpdater.UnloadAll", GameAppVers::UnloadAll());
    while (mUpdateBundleInfo && !mUpdateBundleInfo->request.IsDone()) co_yield kNextFrame;

    if (!LoadUpdateAssets()) {
        FWDebugUtil::LogError("[GameUpdateBundle]load update object failed.");
        GameApp::ReportStartFailure();
    } else if (mInstance) {
        // The screen's OnCreate sets mInstance when the prefab is instantiated.
        mInstance->SendVoidOpRetryUpdate();
    }
}

bool GameUpdater::LoadUpdateAssets() {
    // Moved out of the static, so that a later LoadUpdateBundle opens the bundle again instead of
    // returning early.
    const std::optional<GxWrapBundleInfo> info = std::exchange(mUpdateBundleInfo, std::nullopt);
    if (!info || !info->bundle) return false;
    // Held for as long as the screen lives, since the screen is made from its assets; OnDestroy
    // unloads it.
    mBundleUpdater = info->bundle;
    const auto* screen = mBundleUpdater->Load("GameUpdater.prefab").As<GameObject>();
    TakeScript(*mBundleUpdater, "updateScript", scriptFile);
    TakeScript(*mBundleUpdater, "extraScriptName", extraScript);
    if (screen) Instantiate(*screen).SetName("GameUpdater");
    return screen != nullptr;
}

void GameUpdater::OnCreate() {
    mInstance = this;
    Application::screenNeverSleeps = true;
    mBindLuaState = std::make_unique<UpdateScript>();
}

void GameUpdater::OnDestroy() {
    mBindLuaState.reset();
    if (const auto bundle = std::exchange(mBundleUpdater, nullptr)) bundle->Unload(true);
    mInstance = nullptr;
}

void GameUpdater::DialogButtonClick(std::string_view functionName) {
    // A click that comes after the screen has gone or the script has ended is dropped.
    if (mInstance && mInstance->mBindLuaState) mInstance->mBindLuaState->DialogButtonClick(functionName);
}

// The update fills the first half of the bar: a percent of 0.6 sets it to 0.3.
void GameUpdater::SetProgress(float percent) { m_ProgressBar->SetValue(percent * kBarMiddle); }

void GameUpdater::SetProgress(float percent, std::string_view text) {
    // A negative percent changes the text and leaves the bar where it is.
    if (percent >= 0) SetProgress(percent);
    m_PromptTitle->SetText(text);
}

void GameUpdater::SetVersionText(std::string_view text) { m_VersionLabel->SetText(text); }

// Shows the whole bar and not the update's share, so a finished update reads 50%.
void GameUpdater::OnProgressChange() { m_ProgressText->SetText(Format("{0:0%}", m_ProgressBar->Value())); }

void GameUpdater::SendVoidOpRetryUpdate() {
    SetVersionText("");
    m_LOGO_us->SetActive(IsCN() == kWestern);
    m_LOGO_zh->SetActive(IsCN() == kChinese);
    m_LOGO_jp->SetActive(IsCN() == kJapanese);
    // Each retry comes through here too and loads the script anew. Without a script, or when the
    // load fails, no routine is started.
    if (mBindLuaState && scriptFile && mBindLuaState->DoLoadUpdate(*scriptFile, extraScript)) {
        CoroutineToolX::X_StartBoostCoroutine(*this, "CoroutineGameUpdater", doLoadUpdate());
    }
}

Routine GameUpdater::doLoadUpdate() {
    co_yield kNextFrame;
    // The script state can go away between two polls, as SendVoidOpSwitch2Game resets it. Stop
    // then ends the loop and starts nothing further.
    Verdict verdict = mBindLuaState ? mBindLuaState->Run() : Verdict::Stop;
    while (verdict == Verdict::Pending) {
        co_yield CoroutineTool::waitForFixedUpdate;
        verdict = mBindLuaState ? mBindLuaState->Poll() : Verdict::Stop;
    }
    if (verdict == Verdict::Finished) CoroutineToolX::X_StartBoostCoroutine(*this, "Waiting2Game", Waiting2Game());
    if (verdict == Verdict::Retry) CoroutineToolX::X_StartBoostCoroutine(*this, "Waiting2Retry", Waiting2Retry());
}

Routine GameUpdater::Waiting2Retry() {
    // Without the pause, a script that asks for a retry at once would be restarted again and again
    // with hardly a break.
    co_yield CoroutineTool::waitForSeconds_0_5;
    SendVoidOpRetryUpdate();
}

Routine GameUpdater::Waiting2Game() {
    // From 0.23 the distance is 0.27, which takes three steps and ends at 0.53. The line after it
    // sets the bar back to exactly the middle.
    co_yield StepBar(kBarMiddle - m_ProgressBar->Value());
    m_ProgressBar->SetValue(kBarMiddle);
    co_yield kNextFrame;
    SendVoidOpSwitch2Game();
}

void GameUpdater::SendVoidOpSwitch2Game() {
    mBindLuaState.reset();
    // A game that is already running needs no load, so the screen just goes. After UnloadAll the
    // flag is false and the load below is started.
    if (GameGlobal::IsAppStarted) return Destroy(&GetGameObject());
    m_ProgressBar->SetValue(kBarMiddle);
    // It first waits for a scene load to begin, as StartLoad only sets start-up going and the
    // scene comes some frames later.
    CoroutineToolX::X_StartBoostCoroutine(*this, "Waiting2Glue", Waiting2Glue());
    GameAppLoad::StartLoad();
}

Routine GameUpdater::Waiting2Glue() {
    while (!SceneLoad::IsLoading()) co_yield kNextFrame;
    while (SceneLoad::IsLoading()) {
        co_yield StepBar(Clamp01(1 - m_ProgressBar->Value() - kBarMiddle * SceneLoad::progress()));
        co_yield kNextFrame;
    }
    co_yield CoroutineTool::waitForSeconds_0_15;
    Destroy(&GetGameObject());
}

// In whole steps, so the last one may overshoot.
Routine GameUpdater::StepBar(float distance) {
    const float start = m_ProgressBar->Value();
    // One step is a tenth of the bar: a distance of 0.25 gives CeilToInt(2.5), so 3 steps and 0.3
    // in all. Zero or less gives no step, so the bar does not move back. Each value is worked out
    // from the start, which keeps rounding errors from adding up.
    for (int step = 1; step <= CeilToInt(distance * kBarSteps); ++step) {
        co_yield CoroutineTool::waitForSeconds_0_05;
        m_ProgressBar->SetValue(start + static_cast<float>(step) / kBarSteps);
    }
}

}  // namespace veldrane
