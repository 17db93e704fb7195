/*
 * Pairs the names that scripts call for ads, HTTP requests, pings and sound with the C++ functions
 * behind them, and hands the pairs out as one span. Nothing is bound here: whoever takes the span
 * does that. The ad, HTTP and sound functions read the Lua stack themselves, while the sound and
 * music settings are plain GameGlobal functions that Bound wraps.
 */
#include "luaapi/services/ServiceFunctions.h"

#include "foundation/GameGlobal.h"
#include "luaapi/services/LuaToGoogleMobileAds.h"
#include "luaapi/services/LuaToHttpRequest.h"
#include "luaapi/services/LuaToPlaySound.h"
#include "luahost/LuaRgsHelper.h"

namespace veldrane::GameMod {
namespace {

using namespace LuaRgsHelper;

using Ads = LuaToGoogleMobileAds;

// The names on the left are what scripts call, so renaming one breaks its callers, while the C++
// name on the right may change freely. The rows are bound in this order.
constexpr LuaBinding kServiceFunctions[] = {
    {"AdMobInstall", Ads::GO_AdMobInstall},
    {"AdMobReset", Ads::GO_AdMobReset},
    {"AdMobRequestRewardBasedVideo", Ads::GO_RequestRewardBasedVideo},
    {"AdMobRequestInterstitial", Ads::GO_RequestInterstitial},
    {"AdMobRequestBanner", Ads::GO_RequestBanner},
    {"AdMobCloseBanner", Ads::GO_CloseBanner},
    {"AdMobShowRewardBasedVideo", Ads::GO_ShowRewardBasedVideo},
    {"AdMobShowInterstitial", Ads::GO_ShowInterstitial},
    {"AdMobShowBanner", Ads::GO_ShowBanner},
    {"AdMobSetStatus", Ads::GO_AdMobSetStatus},
    {"AdMobClearReward", Ads::GO_AdMobClearReward},
    {"AdMobGetInstance", Ads::GO_AdMobGetInstance},
    {"AdMobStatic", Ads::GO_AdMobStatic},
    {"NetWWWRequest", LuaToHttpRequest::NetWWWRequest},
    {"NetStopWWWRequest", LuaToHttpRequest::NetStopWWWRequest},
    {"NetGetPing", LuaToHttpRequest::NetGetPing},
    {"Game_PlaySound", LuaToPlaySound::PlaySound},
    {"Game_StopSound", LuaToPlaySound::StopSound},
    {"Game_PlayMusic", LuaToPlaySound::PlayMusic},
    {"Game_StopMusic", LuaToPlaySound::StopMusic},
    {"Game_SetMuteMusic", LuaToPlaySound::SetMuteMusic},
    {"Game_IsSoundPlaying", LuaToPlaySound::IsSoundPlaying},
    {"Game_SetSoundEnable", Bound<&GameGlobal::SetSoundEnable>},
    {"Game_SetMusicEnable", Bound<&GameGlobal::SetMusicEnable>},
    {"Game_GetSoundEnable", Bound<&GameGlobal::GetSoundEnable>},
    {"Game_GetMusicEnable", Bound<&GameGlobal::GetMusicEnable>},
    {"Game_GetMusicVolume", Bound<&GameGlobal::GetMusicVolume>},
    {"Game_GetSoundVolume", Bound<&GameGlobal::GetSoundVolume>},
    {"Game_SetMusicVolume", Bound<&GameGlobal::SetMusicVolume>},
    {"Game_SetSoundVolume", Bound<&GameGlobal::SetSoundVolume>},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run.
std::span<const LuaBinding> ServiceFunctions() { return kServiceFunctions; }

}  // namespace veldrane::GameMod
