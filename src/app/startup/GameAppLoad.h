// Brings the client from the start scene to running scripts, one step a frame. It lives in its own routine, and keeps
// the assets that the scripts posted until start-up is over.
#pragma once

#include "assets/Request.h"
#include "platform/luabridge/LuaReference.h"
#include "platform/scene/Routine.h"

namespace veldrane {

class GameAppLoad {
public:
    // Only while start-up runs.
    static inline GameAppLoad* mInstance = nullptr;

    static void StartLoad();
    // The resident fonts, touch input, sound and the pools.
    static bool GameObjectPool_LoadData();

    // Gives the number of requests posted so far.
    int PostRequest(std::string_view name);
    // Takes the finished requests in posting order; true once `waitCount` of them have been taken.
    bool WaitRequest(int waitCount);

    // The `Varnok.AppLoad_*` functions and `Varnok.PoolManager_LoadData`.
    static int TOLUA_PostRequest(lua_State* L);
    static int TOLUA_WaitRequest(lua_State* L);
    static int TOLUA_SetLoadTicker(lua_State* L);
    static int TOLUA_SetStarted(lua_State* L);
    static int TOLUA_GetInstance(lua_State* L);
    static int PoolManager_LoadData(lua_State* L);

private:
    struct RequestInfo {
        Orlin::RequestPtr request;
        std::string name;
        Orlin::LoadedAsset assetGo;
    };

    GameAppLoad();
    ~GameAppLoad();

    static Routine LoadRoutine();
    bool IsTickerFinished() const;

    LuaFunction mTicker;
    int mRequestIndex = 0;
    std::vector<RequestInfo> mRequestInfos;
    int mInitTick;
};

}  // namespace veldrane
