/*
 * Connects scripts to the ads component on the manager's holder object. GO_AdMobInstall stores the
 * script's status callback, GO_AdMobReset stores the ids and starts the plugin, and the request,
 * show and close calls forward to the component through CallComponent. Status changes come back
 * through onStatusChanged into ReportStatus, which calls the script.
 */
#include "luaapi/services/LuaToGoogleMobileAds.h"

#include "app/ads/GoogleAdMobMgr.h"
#include "app/ads/GoogleMobileAdsComponent.h"
#include "foundation/FWDebugUtil.h"
#include "luahost/LuaRgsHelper.h"
#include "platform/core/ClientSettings.h"
#include "platform/services/phone/PhonePlugin.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;
using Ads = GoogleMobileAdsComponent;

// What the plugin is told to start the ads SDK with.
constexpr int kAdmobInitMode = 3;
// The answer of GO_AdMobStatic while the holder has no component.
constexpr int kStaticWithoutComponent = 1;

GameObject& Holder() {
    GameObject* holder = GoogleAdMobMgr::GetGameObject();
    if (!holder) throw ScriptError("bad google admob mgr instance");
    return *holder;
}

// Null when the holder has no component.
Ads* HolderAds() { return Holder().GetComponent<Ads>(); }

template <void (Ads::*Action)()>
int CallComponent(lua_State*) {
    // The method is a template argument, so each binding below is one instance of this function.
    // Without a component the call does nothing and does not raise.
    if (Ads* ads = HolderAds()) (ads->*Action)();
    return 0;
}

// The status callback, called protected: an error in it is logged and the component goes on.
void ReportStatus(const Ref<Ads>& ads, int kind, int status, int reward) {
    if (!ads || !ads->callbackFunc || !State()) return;
    // A copy, because the script may install another callback while this one runs, which clears
    // the stored function.
    const LuaFunction function = ads->callbackFunc;
    const LuaStackGuard guard(State());
    const int top = PCallCreate(State(), function);
    // Put pushes the three values and returns 3, which serves as the argument count. PCallCreate
    // has to run first, in its own statement, so that the function lies below its arguments.
    PCall(State(), top, Put(kind, status, reward), 0);
}

}  // namespace

int LuaToGoogleMobileAds::GO_AdMobInstall(lua_State*) {
    Ads& ads = Ads::CheckArg(Holder());
    // The old handler and function go before the argument is looked at, so a call without a
    // function uninstalls the callback.
    ads.onStatusChanged = nullptr;
    ads.ClearScriptFunc();
    if (!IsType<LuaFunction>(1)) return 0;
    ads.SetScriptFunc(Get<LuaFunction>(1));
    // The handler is stored in the component itself, so it holds a Ref and not an owning pointer.
    // ReportStatus tests that Ref before using it.
    ads.onStatusChanged = [ads = Ref<Ads>(&ads)](int kind, int status, int reward) {
        ReportStatus(ads, kind, status, reward);
    };
    return 0;
}

int LuaToGoogleMobileAds::GO_AdMobReset(lua_State*) {
    Ads& ads = Ads::CheckArg(Holder());
    ads.appId = Get<std::string>(1);
    ads.bannerId = Get<std::string>(2);
    ads.intersId = Get<std::string>(3);
    ads.rewardId = Get<std::string>(4);
    const int testMode = Get<int>(5);
    FWDebugUtil::Log("ads appID: {0}, bannerID: {1}, intersID: {2}, rewardID: {3}, testMode: {4}", ads.appId,
                     ads.bannerId, ads.intersId, ads.rewardId, testMode);
    // Test mode changes only the app id given to the plugin: with testMode 0 it is argument 1,
    // with any other value the one from the settings. The component keeps the ids as the script
    // passed them.
    const std::string appId = testMode != 0 ? ClientSettings::Get().adsTestAppId : ads.appId;
    FWDebugUtil::Log("admob testmode: {0}, appid: {1}", testMode, appId);
    PhonePlugin::Get().Call("AdmobInit", {appId, kAdmobInitMode});
    return 0;
}

int LuaToGoogleMobileAds::GO_RequestRewardBasedVideo(lua_State* L) {
    return CallComponent<&Ads::RequestRewardBasedVideo>(L);
}
int LuaToGoogleMobileAds::GO_RequestInterstitial(lua_State* L) { return CallComponent<&Ads::RequestInterstitial>(L); }
int LuaToGoogleMobileAds::GO_RequestBanner(lua_State* L) { return CallComponent<&Ads::RequestBanner>(L); }
int LuaToGoogleMobileAds::GO_CloseBanner(lua_State* L) { return CallComponent<&Ads::CloseBanner>(L); }
int LuaToGoogleMobileAds::GO_ShowRewardBasedVideo(lua_State* L) { return CallComponent<&Ads::ShowRewardBasedVideo>(L); }
int LuaToGoogleMobileAds::GO_ShowInterstitial(lua_State* L) { return CallComponent<&Ads::ShowInterstitial>(L); }
int LuaToGoogleMobileAds::GO_ShowBanner(lua_State* L) { return CallComponent<&Ads::ShowBanner>(L); }

int LuaToGoogleMobileAds::GO_AdMobSetStatus(lua_State*) {
    Ads* ads = HolderAds();
    // Both numbers are read even when there is no component, so bad arguments do not go unnoticed
    // in that case.
    const int kind = Get<int>(1);
    const int status = Get<int>(2);
    if (ads) At(ads->nStatus, kind) = status;
    return 0;
}

int LuaToGoogleMobileAds::GO_AdMobClearReward(lua_State*) {
    if (Ads* ads = HolderAds()) ads->nDone = 0;
    return 0;
}

int LuaToGoogleMobileAds::GO_AdMobGetInstance(lua_State*) { return Put(GoogleAdMobMgr::GetGameObject()); }

int LuaToGoogleMobileAds::GO_AdMobStatic(lua_State*) {
    const Ads* ads = HolderAds();
    return Put(ads ? ads->admob_static : kStaticWithoutComponent);
}

}  // namespace veldrane
