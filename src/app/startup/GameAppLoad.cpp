/*
 * Runs start-up as a routine that brings up one layer a frame, calls the script loader and then
 * polls a ticker until it reports the end. The loader object is a local of that routine, and
 * mInstance lets the script functions reach it while it lives. Scripts post requests, then wait
 * for a number of them; the loaded assets stay in the list until the routine ends.
 */
#include "app/startup/GameAppLoad.h"

#include "app/startup/GameApp.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleWorker.h"
#include "assets/pools/AssetPoolManager.h"
#include "assets/pools/AssetPoolSprite.h"
#include "assets/prefabs/PrefabManager.h"
#include "config/MBLoadAssistor.h"
#include "config/MBLocalization.h"
#include "foundation/CoroutineTool.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/touch/TouchInputProvider.h"
#include "luahost/LuaRgsHelper.h"
#include "services/AudioSourceMgr.h"
#include "ui/GameResident.h"

namespace veldrane {

using namespace LuaRgsHelper;

GameAppLoad::GameAppLoad() : mInitTick(GameApp::GetTickCount()) { mInstance = this; }

GameAppLoad::~GameAppLoad() {
    // A later loader may have taken the pointer over, and it must not lose it when an earlier one
    // ends.
    if (mInstance == this) mInstance = nullptr;
}

void GameAppLoad::StartLoad() {
    CoroutineToolX::X_StartBoostCoroutine(*GameApp::mInstance, "GameAppLoad", LoadRoutine());
}

Routine GameAppLoad::LoadRoutine() {
    // Not const: the scripts post requests and set the ticker through mInstance while it lives.
    GameAppLoad loader;
    co_yield kNextFrame;

    GameApp::PreIAPDoInit();
    GameApp::PreQualityDoInit();
    Orlin::AssetBundleManager::Init();
    Orlin::AssetBundleWorker::Init();
    FWDebugUtil::LogNote("[GameAppLoad] basic init done");
    co_yield kNextFrame;

    LuaToAddonMgr::Init();
    MBLocalization::Init();
    Orlin::MBLoadAssistor::Init();
    co_yield kNextFrame;

    // This is where scripts can post requests and set the ticker. If they set none, the wait below
    // ends at once.
    LuaToAddonMgr::Call("appload", "Load");
    co_yield kNextFrame;

    Orlin::AssetBundleWorker::EnableWork2(true);
    while (!loader.IsTickerFinished()) co_yield kNextFrame;

    GameGlobal::IsAppStarted = true;
    FWDebugUtil::Log("GameAppLoad: total time : {0}ms", GameApp::GetTickCount() - loader.mInitTick);
}

bool GameAppLoad::IsTickerFinished() const {
    if (!mTicker) return true;
    lua_State* L = LuaToAddonMgr::m_L;
    const LuaStackGuard guard(L);
    PushTraceback(L);
    mTicker.Push(L);
    // The handler was pushed first, so it sits one above the guarded top: with a top of 0 it is
    // slot 1 and the ticker slot 2. An error counts as finished, or a broken ticker would hold
    // start-up for ever. Of several results the last one decides.
    if (lua_pcall(L, 0, LUA_MULTRET, guard.Top() + 1) != 0) {
        FWDebugUtil::LogError("[GameAppLoad] error {0}", PopErrorText(L));
        return true;
    }
    // Without results the top is the handler, so a ticker that returns nothing is finished.
    return lua_toboolean(L, -1);
}

bool GameAppLoad::GameObjectPool_LoadData() {
    GameResident::LoadToGame();
    TouchInputProvider::Init();
    AudioSourceMgr::Init();
    AssetPoolManager::Init();
    AssetPoolSprite::Init();
    PrefabManager::Init();
    return true;
}

int GameAppLoad::PostRequest(std::string_view name) {
    // A request that could not be made is not stored, so the count stays one that WaitRequest can
    // reach: of three names with one failure, the last call gives 2.
    if (Orlin::RequestPtr request = Orlin::AssetBundleManager::LoadAsync(name)) {
        mRequestInfos.push_back({std::move(request), std::string(name)});
    } else {
        FWDebugUtil::LogError("[GameAppLoad] PostRequest, failed LoadAsync, {0}", name);
    }
    return static_cast<int>(mRequestInfos.size());
}

bool GameAppLoad::WaitRequest(int waitCount) {
    // Stops at the first unfinished request, even if later ones are done. With the first and third
    // of three done, one is taken: a wait for 1 is true, a wait for 2 is not.
    for (; mRequestIndex < std::ssize(mRequestInfos); ++mRequestIndex) {
        RequestInfo& info = At(mRequestInfos, mRequestIndex);
        if (!info.request->IsDone()) break;
        info.assetGo = info.request->data();
        // The asset is taken over before the request is released, and the null left behind keeps
        // it from being released twice.
        std::exchange(info.request, nullptr)->Release();
    }
    return mRequestIndex >= waitCount;
}

int GameAppLoad::TOLUA_PostRequest(lua_State*) {
    int posted = 0;
    if (mInstance) {
        const auto names = Get<LuaRgsTableX>(1);
        for (int i = 1, count = names.Count(); i <= count; ++i)
            posted = mInstance->PostRequest(names.GetValue<std::string>(i));
    }
    return Put(posted);
}

// Without a loader the answer is true, so that a polling script does not wait for something that
// cannot come.
int GameAppLoad::TOLUA_WaitRequest(lua_State*) { return Put(!mInstance || mInstance->WaitRequest(Get<int>(1))); }

int GameAppLoad::TOLUA_SetLoadTicker(lua_State*) {
    // Called with nothing, as with nil, it takes the ticker away.
    if (mInstance) mInstance->mTicker = IsArg(1) ? Get<LuaFunction>(1) : LuaFunction();
    return 0;
}

int GameAppLoad::TOLUA_SetStarted(lua_State*) {
    GameGlobal::IsAppStarted = Get<bool>(1);
    if (mInstance) FWDebugUtil::Log("AppLoad start time : {0}ms", GameApp::GetTickCount() - mInstance->mInitTick);
    return 0;
}

int GameAppLoad::TOLUA_GetInstance(lua_State*) { return Put(GameApp::GetGameObject()); }

int GameAppLoad::PoolManager_LoadData(lua_State*) { return Put(GameObjectPool_LoadData()); }

}  // namespace veldrane
