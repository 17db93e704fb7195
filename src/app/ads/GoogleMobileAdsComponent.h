// Banner, interstitial and rewarded video through the phone plugin: requests, a status for each kind that is reported
// to the scripts when it changes, and events for clicks, closes and rewards. The scripts add it to the ads holder.
#pragma once

#include "platform/luabridge/LuaReference.h"
#include "platform/scene/Behaviour.h"

#include <array>

namespace veldrane {

class GoogleMobileAdsComponent final : public Behaviour {
public:
    static void Describe(Type<GoogleMobileAdsComponent>& type);

    // Indexes of nStatus.
    enum Kind { kBanner, kInterstitial, kRewarded, kKindCount };
    // The client itself writes only `free` and `waitplay`; the scripts may write any number.
    enum class StatusInt { free, load, waitplay, play };
    using StatusIntDelegate = std::function<void(int kind, int status, int rewardAmount)>;

    // The holder's component, added when it has none.
    static GoogleMobileAdsComponent& CheckArg(GameObject& holder);
    // Null without the holder or its component.
    static GoogleMobileAdsComponent* Find();

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void ShowBanner();
    void CloseBanner();
    void ShowInterstitial();
    void ShowRewardBasedVideo();

    void SetScriptFunc(LuaFunction fn) { callbackFunc = std::move(fn); }
    void ClearScriptFunc() { callbackFunc = {}; }

    // ---- Notices from the plugin.

    void HandleAdLoaded();
    void HandleAdFailedToLoad(std::string_view msg);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(std::string_view msg);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(std::string_view msg);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoCompleted();
    void HandleRewardBasedVideoRewarded(std::string_view type, std::string_view amount);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    void OnUpdate() override;
    void OnDestroy() override;

    int admob_static = 1;
    // Hears of each changed status once, in the next frame. It may replace itself.
    StatusIntDelegate onStatusChanged;
    LuaFunction callbackFunc;
    std::array<int, kKindCount> nStatus{};
    // The amount of the last reward. Only the scripts clear it, so a second close rewards again.
    int nDone = 0;
    std::string appId;
    std::string bannerId;
    std::string intersId;
    std::string rewardId;

private:
    void SetStatus(Kind kind, StatusInt status) { nStatus[kind] = static_cast<int>(status); }

    // As last reported.
    std::array<int, kKindCount> nSprite{};
    bool mShowingBanner = false;
};

}  // namespace veldrane
