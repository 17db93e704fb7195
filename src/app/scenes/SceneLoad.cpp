#include "app/scenes/SceneLoad.h"

#include "app/scenes/SceneDataTool.h"
#include "app/scenes/SceneLoadInfo.h"
#include "app/startup/CameraFade.h"
#include "app/startup/GameApp.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleWorker.h"
#include "foundation/CoroutineTool.h"
#include "foundation/FWDebugUtil.h"
#include "luahost/LuaToAddonMgr.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Application.h"
#include "platform/luabridge/LuaState.h"
#include "platform/render/Graphics.h"
#include "platform/render/gpu/GpuTextures.h"

namespace veldrane {
namespace {

using Orlin::AssetBundleManager;
using Orlin::AssetBundleWorker;

constexpr int kSettleFramesPerRound = 5;
constexpr int kSettledLoadsPerRound = 5;
constexpr int kSettleLimitMs = 5000;

}  // namespace

void SceneLoad::Load(std::string_view nameId, bool blackFill) {
    m_fLastProgress = 0;
    AssetBundleManager::mForceSync = false;
    const std::shared_ptr<SceneLoadInfo> stopped = mLoadInfo;
    if (stopped) Abandon();

    SceneDataTool::mNameId = nameId;
    SceneDataTool::mScenePath = "ScenesList/" + SceneDataTool::mNameId;
    const bool starts = SceneDataTool::LoadCFG(SceneDataTool::mScenePath + "/index");
    if (stopped && stopped->FadesToBlack() && !(starts && blackFill)) CameraFade::Clear();
    if (!starts) return;

    mLoadInfo = std::make_shared<SceneLoadInfo>(blackFill, stopped && stopped->HasPreScene());
    mCoroutine = GameApp::mInstance->StartRoutine(
        CoroutineTool::BoostCoroutine("SceneLoadWrap", LoadSafeWrap(mLoadInfo, ++mSerial)));
}

void SceneLoad::Abandon() {
    mLoadInfo.reset();
    ++mSerial;
    GameApp::mInstance->StopRoutine(std::exchange(mCoroutine, {}));
    mIsLoadScene = false;
    GpuTextures::SetUploadBudget(GpuTextures::kPlayBudget);
    GpuTextures::LetGoKeptRooms();
    AssetBundleWorker::EnableWork2(false);
    Application::targetFrameRate = GameApp::mSaveFPS;
}

Routine SceneLoad::LoadSafeWrap(std::shared_ptr<SceneLoadInfo> load, int serial) {
    const std::string nameId = load->NameId();
    const int startTick = GameApp::GetTickCount();
    mIsLoadScene = true;
    // Nobody plays while a screen loads: its frames send the textures that it will draw.
    GpuTextures::SetUploadBudget(GpuTextures::kLoadingBudget);
    // What the last scene's textures let go is given to this one's.
    GpuTextures::KeepRoomsLetGo();
    Application::targetFrameRate = Application::kUnlimitedFrameRate;
    Application::backgroundLoadingPriority = LoadingPriority::High;
    AssetBundleWorker::EnableWork2(true);
    co_yield CoroutineTool::SafeCoroutine("SceneLoadInfo", load->Load());
    if (serial != mSerial) co_return;
    // Not in the frame in which a large texture was given its room on the device.
    while (GpuTextures::GaveLargeRoomThisFrame()) {
        co_yield CoroutineTool::waitForEndOfFrame;
        if (serial != mSerial) co_return;
    }

    AssetBundleWorker::EnableWork2(false);
    load->Clear();
    mLoadInfo.reset();
    mCoroutine = {};
    if (LuaToAddonMgr::mScriptMgr) LuaToAddonMgr::mScriptMgr->CollectGarbage();
    AssetBundleManager::UnloadUnusedAssets();
    co_yield AssetBundleManager::WaitForUnloadUnusedAssets();
    if (serial != mSerial) co_return;
    // The screen opens once the device has every texture that the load made ready, so that none is sent, or waited
    // for, in the frames of play. Their pixels are made on threads of their own while the load's frames go on, and
    // are then sent in one go: no frame makes them, or waits for them.
    while (!GpuTextures::AllMade() || GpuTextures::GaveLargeRoomThisFrame()) {
        co_yield CoroutineTool::waitForEndOfFrame;
        if (serial != mSerial) co_return;
    }
    GpuTextures::SendAll();
    GpuTextures::LetGoKeptRooms();

    AssetBundleManager::ValidateAssetInfos();
    FWDebugUtil::LogNote("SceneLoad {0} done : time={1}ms, qom3 handle={2}, dep ab={3}", nameId,
                         GameApp::GetTickCount() - startTick, Orlin::PkgTools::PkgFunctions::countOfFileOpened(),
                         AssetBundleManager::mAssetBundlesLoaded.size());
    mIsLoadScene = false;
    GpuTextures::SetUploadBudget(GpuTextures::kPlayBudget);
    K2UI2DParent::CallOnEvent("SCENE_LOAD_FINISHED", nameId);
    // What the scripts opened for the new scene is laid out, and its texts' glyphs are made and sent, in this frame
    // of the load rather than in the first that shows it.
    Graphics::Prepare();

    if (mForceSync && serial == mSerial) co_yield Settle(serial);
    if (serial == mSerial) Application::targetFrameRate = GameApp::mSaveFPS;
}

Routine SceneLoad::Settle(int serial) {
    const int startTick = GameApp::GetTickCount();
    AssetBundleManager::mForceSync = true;
    do {
        AssetBundleManager::mForceSyncCount = 0;
        for (int frame = 0; frame < kSettleFramesPerRound; ++frame) co_yield CoroutineTool::waitForEndOfFrame;
        if (serial != mSerial) co_return;
    } while (AssetBundleManager::mForceSyncCount > kSettledLoadsPerRound &&
             GameApp::GetTickCount() - startTick < kSettleLimitMs);
    AssetBundleManager::mForceSync = false;
    FWDebugUtil::LogNote("[SceneLoad] done force sync");
}

float SceneLoad::progress() {
    if (mLoadInfo) m_fLastProgress = mLoadInfo->Progress();
    return m_fLastProgress;
}

bool SceneLoad::IsAssetUnsafe() { return mIsLoadScene || AssetBundleManager::UnloadUnusedAssetsPosted(); }

void SceneLoad::EndScene() {
    if (std::optional<Scene1> scene = std::exchange(mScene0, std::nullopt)) scene->EndScene();
}

Routine SceneLoad::UnloadRoutine() {
    EndScene();
    co_yield CoroutineTool::waitForEndOfFrame;
}

void SceneLoad::Preload(std::string_view file) {
    if (std::ranges::find(mPreloadAssetsList, file) == mPreloadAssetsList.end()) mPreloadAssetsList.emplace_back(file);
}

void SceneLoad::PreloadClear() {
    for (const auto& [name, asset] : std::exchange(mCachePreloadAssetsDic, {}))
        FWDebugUtil::LogNote("Preload not hit : {0}", name);
}

Orlin::LoadedAsset SceneLoad::GetPreloadAsset(std::string_view file) {
    const auto cached = mCachePreloadAssetsDic.find(file);
    if (cached == mCachePreloadAssetsDic.end()) return AssetBundleManager::Load(file);
    return std::move(mCachePreloadAssetsDic.extract(cached).mapped());
}

}  // namespace veldrane
