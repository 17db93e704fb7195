// The scripts' general library "Varnok": addons and protected calls, text files in the data folder, texts and the
// device, clocks and timers, scenes and the start-up steps, assets, logging and the phone's services. Every function
// is reached through the trampoline, reads absent arguments as nil and checks no argument count.
#pragma once

struct lua_State;

namespace veldrane::GameMod {

class LuaToGameFunc {
public:
    // Opens "Varnok" and binds its functions; the services' rows sit in the same table.
    static void Register(lua_State* L);

    // ---- Addons and protected calls (LuaToGameFuncModules.cpp)

    static int LoadModule(lua_State* L);
    static int RetryLoadModule(lua_State* L);
    static int AddonLoadCallback(lua_State* L);
    static int PCallLuaFile(lua_State* L);
    static int PCall(lua_State* L);
    static int Check(lua_State* L);
    static int LuaGcSet(lua_State* L);

    // ---- Files under the data folder (LuaToGameFuncFiles.cpp)

    static int IsDir(lua_State* L);
    static int IsFileExists(lua_State* L);
    static int VerifyFileDir(lua_State* L);
    static int VerifyDir(lua_State* L);
    static int SaveDataText(lua_State* L);
    static int LoadDataText(lua_State* L);
    static int LoadEncryptDataText(lua_State* L);
    static int SaveEncryptDataText(lua_State* L);
    static int DeleteFile(lua_State* L);
    static int DeleteFileByType(lua_State* L);
    static int Game_EncryptString(lua_State* L);
    static int iOSSaveImg2Photo(lua_State* L);

    // ---- Texts, language, the device and the clocks (LuaToGameFuncDevice.cpp)

    static int LoadLangFile(lua_State* L);
    static int MakeLangAssetUri(lua_State* L);
    static int GetPwdMD5(lua_State* L);
    static int GetDeviceID(lua_State* L);
    static int IsCN(lua_State* L);
    static int IsJP(lua_State* L);
    static int IsIOS(lua_State* L);
    static int GetRandomName(lua_State* L);
    static int GetTickCount(lua_State* L);
    static int GetUpdateTickCount(lua_State* L);
    static int GetPerfTick(lua_State* L);

    // ---- The phone's services (LuaToGameFuncServices.cpp)

    static int GetLang(lua_State* L);
    static int GetIMEI(lua_State* L);
    static int StringCompress(lua_State* L);
    static int StringUncompress(lua_State* L);
    static int OpenUrl(lua_State* L);
    static int FBLogin(lua_State* L);
    static int MyShare(lua_State* L);
    static int BuyItem(lua_State* L);
    static int Restore(lua_State* L);
    static int DeleteBill(lua_State* L);
    static int CheckBill(lua_State* L);
    static int OpenGDPR(lua_State* L);
    static int Firebase_LogEvent(lua_State* L);
    static int FirebaseEventLevelUp(lua_State* L);

    // ---- Scenes, timers and events (LuaToGameFuncScenes.cpp)

    static int SceneLoad_Load(lua_State* L);
    static int SceneLoad_GetProgress(lua_State* L);
    static int SceneLoad_IsLoading(lua_State* L);
    static int SceneLoad_Preload(lua_State* L);
    static int SceneLoad_PreloadClear(lua_State* L);
    static int CameraFade_StartAlphaFade(lua_State* L);
    static int InternalCreateTimer(lua_State* L);
    static int InternalGetTimerQueue(lua_State* L);
    static int InternalInsertEvent(lua_State* L);
    static int FlushGold(lua_State* L);
};

// Constants of a C header as numbers for the scripts.
class LuaToXCode {
public:
    static int LoadXCode(lua_State* L);
};

class LuaToLoadAsset {
public:
    static int LoadAsset(lua_State* L);
    static int UnloadAsset(lua_State* L);
    static int CacheAsset(lua_State* L);
};

// "[LUA]" and the message, formatted when it has values.
class LuaToLogger {
public:
    static int Log(lua_State* L);
    static int LogNote(lua_State* L);
    static int LogWarning(lua_State* L);
    static int LogError(lua_State* L);
    static int LogPerf(lua_State* L);
};

// The debug tool's link and its settings.
class LuaToGMConfig {
public:
    static int GMReconnect(lua_State* L);
    static int GMLoad(lua_State* L);
    static int SetGMConfig(lua_State* L);
    static int GetGMConfig(lua_State* L);
    static int GetGMConnected(lua_State* L);
};

class LuaToNetwork {
public:
    static int StrIsIP(lua_State* L);
};

}  // namespace veldrane::GameMod
