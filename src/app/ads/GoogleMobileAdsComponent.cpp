/*
 * Connects the scripts' ad calls with the phone plugin for three kinds of ad: banner, interstitial
 * and rewarded video. Requests and shows go out as named plugin calls, and the Handle methods take
 * the answers, set a status for the kind and raise script events. Status changes do not reach the
 * scripts' callback at once: OnUpdate compares each kind with what it last reported. A banner is
 * shown as soon as it has loaded, while the other two wait for a call to show them.
 */
#include "app/ads/GoogleMobileAdsComponent.h"

#include "app/ads/GoogleAdMobMgr.h"
#include "app/plugin/iap.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Text.h"
#include "platform/services/phone/PhonePlugin.h"

namespace veldrane {
namespace {

const RegisteredType<GoogleMobileAdsComponent> kAdsType;
const RegisteredType<GoogleAdMobMgr> kHolderType;

// The plugin's request method, the unit of the test mode, and the log line of each kind.
struct RequestRow {
    std::string_view method;
    std::string_view testUnit;
    std::string_view log;
};
// Request indexes this with the kind, so the rows must stand in the order of the Kind values. A
// missing row would still compile and leave an empty method name.
constexpr std::array<RequestRow, GoogleMobileAdsComponent::kKindCount> kRequests{{
    {"AdmobRequestBanner", TestAdIds::kBanner, "admob testmode: {0}, bannerid: {1}, npa: {2}"},
    {"AdmobRequestInters", TestAdIds::kInterstitial, "admob testmode: {0}, intersid: {1}, npa: {2}"},
    {"AdmobRequestReward", TestAdIds::kRewarded, "admob testmode: {0}, rewardid: {1}, npa: {2}"},
}};

// The three public request methods differ just in the kind and the unit that they pass here.
void Request(GoogleMobileAdsComponent::Kind kind, const std::string& unit) {
    const RequestRow& row = kRequests[kind];
    const int test = GameGlobal::TestADS;
    // An answer other than 1 counts as 0, so the plugin gets one of these two values.
    const int npa = iap::Command("npa") == 1 ? 1 : 0;
    // Any test mode but 0 puts the row's test unit in place of the configured one.
    const std::string id(test != 0 ? row.testUnit : unit);
    FWDebugUtil::Log(row.log, test, id, npa);
    PhonePlugin::Get().Call(row.method, {id, npa});
}

}  // namespace

void GoogleMobileAdsComponent::Describe(Type<GoogleMobileAdsComponent>& type) {
    type.Base<Behaviour>()
        .Field("admob_static", &GoogleMobileAdsComponent::admob_static)
        .Field("nDone", &GoogleMobileAdsComponent::nDone)
        .Field("appId", &GoogleMobileAdsComponent::appId)
        .Field("bannerId", &GoogleMobileAdsComponent::bannerId)
        .Field("intersId", &GoogleMobileAdsComponent::intersId)
        .Field("rewardId", &GoogleMobileAdsComponent::rewardId);
}

// May be called again for the same holder: the component is added the first time and found after
// that.
GoogleMobileAdsComponent& GoogleMobileAdsComponent::CheckArg(GameObject& holder) {
    if (auto* ads = holder.GetComponent<GoogleMobileAdsComponent>()) return *ads;
    return holder.AddComponent<GoogleMobileAdsComponent>();
}

// Gives null when there is no holder as well as when the holder has no component yet, so callers
// must check. Unlike CheckArg, it adds nothing.
GoogleMobileAdsComponent* GoogleMobileAdsComponent::Find() {
    GameObject* holder = GoogleAdMobMgr::GetGameObject();
    return holder ? holder->GetComponent<GoogleMobileAdsComponent>() : nullptr;
}

void GoogleMobileAdsComponent::RequestBanner() { Request(kBanner, bannerId); }

void GoogleMobileAdsComponent::RequestInterstitial() { Request(kInterstitial, intersId); }

void GoogleMobileAdsComponent::RequestRewardBasedVideo() { Request(kRewarded, rewardId); }

void GoogleMobileAdsComponent::ShowBanner() {
    // A second call while the banner is up does nothing. The mark is set when the showing is asked
    // for, without waiting for HandleAdOpened.
    if (mShowingBanner) return;
    PhonePlugin::Get().Call("AdmobShowBanner");
    mShowingBanner = true;
}

// The showing mark stays until the plugin says that the banner has closed.
void GoogleMobileAdsComponent::CloseBanner() { PhonePlugin::Get().Call("AdmobCloseBanner"); }

void GoogleMobileAdsComponent::ShowInterstitial() { PhonePlugin::Get().Call("AdmobShowInters"); }

void GoogleMobileAdsComponent::ShowRewardBasedVideo() { PhonePlugin::Get().Call("AdmobShowReward"); }

// ---- Banner.

void GoogleMobileAdsComponent::HandleAdLoaded() {
    FWDebugUtil::Log("HandleAdLoaded event received");
    // The status is set before the showing, and if a banner is still marked as showing, ShowBanner
    // does not call the plugin again.
    SetStatus(kBanner, StatusInt::waitplay);
    ShowBanner();
}

void GoogleMobileAdsComponent::HandleAdFailedToLoad(std::string_view msg) {
    FWDebugUtil::Log("HandleFailedToReceiveAd event received with message: {0}", msg);
    // Without this, a banner that failed after ShowBanner had marked it would keep later ones from
    // being shown.
    mShowingBanner = false;
    SetStatus(kBanner, StatusInt::free);
}

void GoogleMobileAdsComponent::HandleAdOpened() { FWDebugUtil::Log("HandleAdOpened event received"); }

void GoogleMobileAdsComponent::HandleAdClosed() {
    FWDebugUtil::Log("HandleAdClosed event received");
    // This ends what ShowBanner began; from here on the next loaded banner can be shown.
    mShowingBanner = false;
    SetStatus(kBanner, StatusInt::free);
}

void GoogleMobileAdsComponent::HandleAdLeftApplication() {
    FWDebugUtil::Log("HandleAdLeftApplication event received");
    // Leaving the app through an ad is reported to the scripts as a click on it, and the status
    // does not change.
    K2UI2DParent::CallOnEvent("ADMOB_BANNER_ADCLICK");
}

// ---- Interstitial.

void GoogleMobileAdsComponent::HandleInterstitialLoaded() {
    FWDebugUtil::Log("HandleInterstitialLoaded event received");
    // Nothing is shown yet: the ad waits until ShowInterstitial is called.
    SetStatus(kInterstitial, StatusInt::waitplay);
}

void GoogleMobileAdsComponent::HandleInterstitialFailedToLoad(std::string_view msg) {
    FWDebugUtil::Log("HandleInterstitialFailedToLoad event received with message: {0}", msg);
    SetStatus(kInterstitial, StatusInt::free);
}

void GoogleMobileAdsComponent::HandleInterstitialOpened() {
    FWDebugUtil::Log("HandleInterstitialOpened event received");
}

void GoogleMobileAdsComponent::HandleInterstitialClosed() {
    FWDebugUtil::Log("HandleInterstitialClosed event received");
    // Both closing events are raised before the status is set to free, so scripts that handle them
    // run while the ad still counts as in use.
    K2UI2DParent::CallOnEvent("SCENE_VIDEOMUSIC_VERBOSE");
    K2UI2DParent::CallOnEvent("ADMOB_INTERS_CLOSED");
    SetStatus(kInterstitial, StatusInt::free);
}

void GoogleMobileAdsComponent::HandleInterstitialLeftApplication() {
    FWDebugUtil::Log("HandleInterstitialLeftApplication event received");
    K2UI2DParent::CallOnEvent("ADMOB_INTERS_ADCLICK");
}

// ---- Rewarded video.

void GoogleMobileAdsComponent::HandleRewardBasedVideoLoaded() {
    FWDebugUtil::Log("HandleRewardBasedVideoLoaded event received");
    // As with the interstitial, loading just makes the video ready, and ShowRewardBasedVideo
    // starts it.
    SetStatus(kRewarded, StatusInt::waitplay);
}

void GoogleMobileAdsComponent::HandleRewardBasedVideoFailedToLoad(std::string_view msg) {
    FWDebugUtil::Log("HandleRewardBasedVideoFailedToLoad event received with message: {0}", msg);
    // A failed load frees the kind again, which the callback learns from OnUpdate.
    SetStatus(kRewarded, StatusInt::free);
}

void GoogleMobileAdsComponent::HandleRewardBasedVideoOpened() {
    FWDebugUtil::Log("HandleRewardBasedVideoOpened event received");
}

void GoogleMobileAdsComponent::HandleRewardBasedVideoStarted() {
    FWDebugUtil::Log("HandleRewardBasedVideoStarted event received");
}

void GoogleMobileAdsComponent::HandleRewardBasedVideoCompleted() {
    // Watching to the end is logged and earns nothing by itself; the amount comes with the
    // separate rewarded answer.
    FWDebugUtil::Log("HandleRewardBasedVideoCompleted event received");
}

void GoogleMobileAdsComponent::HandleRewardBasedVideoRewarded(std::string_view type, std::string_view amount) {
    FWDebugUtil::Log("HandleRewardBasedVideoRewarded event received for {0} {1}", type, amount);
    const std::optional<int> parsed = ParseNumber<int>(amount);
    // An amount such as "ten" is logged and leaves nDone as it was.
    if (!parsed) return FWDebugUtil::LogError("reward amount {0} is no whole number", amount);
    // Kept for two readers: the closing handler decides by it whether there is a reward, and
    // OnUpdate passes it to the callback.
    nDone = *parsed;
}

// The status stays as it was: the scripts decide when to ask for the next video.
void GoogleMobileAdsComponent::HandleRewardBasedVideoClosed() {
    FWDebugUtil::Log("HandleRewardBasedVideoClosed event received");
    K2UI2DParent::CallOnEvent("SCENE_VIDEOMUSIC_VERBOSE");
    // The reward event depends on the amount stored by then, so the rewarded answer has to come
    // before the closing one to count here.
    if (nDone > 0) K2UI2DParent::CallOnEvent("ADMOB_REWARD_GET");
}

void GoogleMobileAdsComponent::HandleRewardBasedVideoLeftApplication() {
    FWDebugUtil::Log("HandleRewardBasedVideoLeftApplication event received");
    K2UI2DParent::CallOnEvent("ADMOB_REWARD_ADCLICK");
}

// A copy of the callback is called, since it may replace itself.
void GoogleMobileAdsComponent::OnUpdate() {
    for (int kind = 0; kind < kKindCount; ++kind) {
        // Just the latest status is compared, so a kind that changes twice between two frames is
        // reported once, and one that returns to its old status not at all.
        if (nSprite[kind] == nStatus[kind]) continue;
        // Noted before the call, so a status that the callback itself changes for this kind
        // differs again and is reported in the next frame. Without a callback the change still
        // counts as reported.
        nSprite[kind] = nStatus[kind];
        if (const StatusIntDelegate callback = onStatusChanged) callback(kind, nStatus[kind], nDone);
    }
}

void GoogleMobileAdsComponent::OnDestroy() {
    // The callback is let go together with the object, so it cannot be called through this
    // component afterwards.
    onStatusChanged = nullptr;
    ClearScriptFunc();
}

}  // namespace veldrane
