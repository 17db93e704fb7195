/*
 * Publishes the C++ functions behind the script library Varnok to Lua. Two constant tables pair
 * the name a script uses with the static function that answers it, and a third block of rows comes
 * from ServiceFunctions(). Register opens the module once and then binds the three blocks one
 * after the other, so they all end up in one table. Some rows point at other classes, such as
 * GameAppLoad for the start-up steps, which lets scripts see one library whatever class does the
 * work.
 */
#include "luaapi/game/LuaToGameFunc.h"

#include "app/startup/GameAppLoad.h"
#include "luaapi/services/ServiceFunctions.h"
#include "luahost/LuaRgsHelper.h"

namespace veldrane::GameMod {
namespace {

using F = LuaToGameFunc;

// The string is the script's name for the function and need not match the C++ one:
// "AddonLoadRetry" runs RetryLoadModule and "LoadScene" runs SceneLoad_Load. Renaming a method is
// therefore harmless to scripts, while changing a string breaks each script that uses it. The rows
// are built at compile time, so they do not depend on the order in which static objects start.
constexpr LuaBinding kVarnok[] = {
    {"LoadModule", F::LoadModule},
    {"AddonLoadRetry", F::RetryLoadModule},
    {"AddonLoadCallback", F::AddonLoadCallback},
    {"PCallLuaFile", F::PCallLuaFile},
    {"PCall", F::PCall},
    {"Check", F::Check},
    {"LoadXCode", LuaToXCode::LoadXCode},
    {"LoadLangFile", F::LoadLangFile},
    {"MakeLangAssetUri", F::MakeLangAssetUri},
    {"LuaGcSet", F::LuaGcSet},
    {"OpenUrl", F::OpenUrl},
    {"IsDir", F::IsDir},
    {"IsFileExists", F::IsFileExists},
    {"VerifyFileDir", F::VerifyFileDir},
    {"VerifyDir", F::VerifyDir},
    {"SaveDataText", F::SaveDataText},
    {"LoadDataText", F::LoadDataText},
    {"LoadEncryptDataText", F::LoadEncryptDataText},
    {"SaveEncryptDataText", F::SaveEncryptDataText},
    {"DeleteFile", F::DeleteFile},
    {"DeleteFileByType", F::DeleteFileByType},
    {"GetPwdMD5", F::GetPwdMD5},
    {"GetDeviceID", F::GetDeviceID},
    {"IsCN", F::IsCN},
    {"IsJP", F::IsJP},
    {"GetLang", F::GetLang},
    {"GetIMEI", F::GetIMEI},
    {"FBLogin", F::FBLogin},
    {"StringCompress", F::StringCompress},
    {"StringUncompress", F::StringUncompress},
    {"MyShare", F::MyShare},
    {"GetRandomName", F::GetRandomName},
    {"GetTickCount", F::GetTickCount},
    {"GetUpdateTickCount", F::GetUpdateTickCount},
    {"GetPerfTick", F::GetPerfTick},
    {"LoadScene", F::SceneLoad_Load},
    {"SceneLoad_GetProgress", F::SceneLoad_GetProgress},
    {"SceneLoad_IsLoading", F::SceneLoad_IsLoading},
    {"SceneLoad_Preload", F::SceneLoad_Preload},
    {"SceneLoad_PreloadClear", F::SceneLoad_PreloadClear},
    {"CameraFade_StartAlphaFade", F::CameraFade_StartAlphaFade},
    {"AppLoad_PostRequest", GameAppLoad::TOLUA_PostRequest},
    {"AppLoad_WaitRequest", GameAppLoad::TOLUA_WaitRequest},
    {"AppLoad_SetTicker", GameAppLoad::TOLUA_SetLoadTicker},
    {"AppLoad_SetStarted", GameAppLoad::TOLUA_SetStarted},
    {"AppLoad_GetInstance", GameAppLoad::TOLUA_GetInstance},
    {"PoolManager_LoadData", GameAppLoad::PoolManager_LoadData},
    {"_Internal_CreateTimer", F::InternalCreateTimer},
    {"_Internal_GetTimerQueue", F::InternalGetTimerQueue},
    {"_Internal_InsertEvent", F::InternalInsertEvent},
    {"FlushGold", F::FlushGold},
    {"LoadAsset", LuaToLoadAsset::LoadAsset},
    {"UnloadAsset", LuaToLoadAsset::UnloadAsset},
    {"CacheAsset", LuaToLoadAsset::CacheAsset},
    {"Log", LuaToLogger::Log},
    {"LogNote", LuaToLogger::LogNote},
    {"LogError", LuaToLogger::LogError},
    {"LogWarning", LuaToLogger::LogWarning},
    {"LogPerf", LuaToLogger::LogPerf},
    {"GMReconnect", LuaToGMConfig::GMReconnect},
    {"GMLoad", LuaToGMConfig::GMLoad},
    {"SetGMConfig", LuaToGMConfig::SetGMConfig},
    {"GetGMConfig", LuaToGMConfig::GetGMConfig},
    {"GetGMConnected", LuaToGMConfig::GetGMConnected},
    {"StrIsIP", LuaToNetwork::StrIsIP},
};

// After the rows of the ads, HTTP and sound.
constexpr LuaBinding kVarnokLate[] = {
    {"Game_EncryptString", F::Game_EncryptString},
    {"Game_iOSSaveImg2Photo", F::iOSSaveImg2Photo},
    {"BuyItem", F::BuyItem},
    {"Restore", F::Restore},
    {"IsIOS", F::IsIOS},
    {"DeleteBill", F::DeleteBill},
    {"CheckBill", F::CheckBill},
    {"OpenGDPR", F::OpenGDPR},
    {"Firebase_LogEvent", F::Firebase_LogEvent},
    {"FirebaseEventLevelUp", F::FirebaseEventLevelUp},
};

}  // namespace

void LuaToGameFunc::Register(lua_State*) {
    // The scope needs a name although nothing reads it. As an unnamed temporary it would be
    // destroyed at the end of this statement, before the first Bind; as a local it lives until
    // Register returns.
    const LuaRgsHelper::RgsModule scope = LuaRgsHelper::RgsM("Varnok");
    LuaRgsHelper::Bind(kVarnok);
    LuaRgsHelper::Bind(ServiceFunctions());
    // These rows stay behind those of ServiceFunctions(), which is why they are not part of the
    // first table.
    LuaRgsHelper::Bind(kVarnokLate);
}

}  // namespace veldrane::GameMod
