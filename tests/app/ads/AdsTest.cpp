#include "app/ads/GoogleAdMobMgr.h"
#include "app/ads/GoogleFirebaseMgr.h"
#include "app/ads/GoogleGDPRMgr.h"
#include "app/ads/GoogleMobileAdsComponent.h"
#include "app/plugin/iap.h"
#include "foundation/GameGlobal.h"
#include "platform/core/ClientSettings.h"
#include "platform/services/phone/PhonePlugin.h"
#include "platform/services/standins/StandIn.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"

namespace veldrane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class AdsTest : public testing::Test {
protected:
    AdsTest() {
        iap::Init();
        GoogleAdMobMgr::Init();
        ads = GoogleMobileAdsComponent::CheckArg(*GoogleAdMobMgr::GetGameObject());
        ads->onStatusChanged = [this](int kind, int status, int reward) { reports.push_back({kind, status, reward}); };
        StandIn::TakeCalls();
    }

    void Line(const std::string& line) { iap::instance->CallbackFromPlugin(line); }
    std::vector<std::string> ShowCalls() {
        std::vector<std::string> shows;
        for (std::string& call : StandIn::TakeCalls()) {
            if (call.starts_with("AdmobShow") || call.starts_with("AdmobClose")) shows.push_back(std::move(call));
        }
        return shows;
    }

    Ref<GoogleMobileAdsComponent> ads;
    std::vector<std::array<int, 3>> reports;
    EventCapture events;
    LogCapture logs;
};

TEST_F(AdsTest, TheHolderKeepsOneAdsComponent) {
    EXPECT_EQ(&GoogleMobileAdsComponent::CheckArg(*GoogleAdMobMgr::GetGameObject()), ads.Get());
    EXPECT_EQ(GoogleMobileAdsComponent::Find(), ads.Get());
    EXPECT_EQ(GoogleAdMobMgr::GetGameObject()->Name(), "GoogleAdMobMgr");
}

TEST_F(AdsTest, ALoadedBannerShowsItselfOnceUntilItFailsOrCloses) {
    Line("admob_banner onAdLoaded");
    Line("admob_banner onAdLoaded");
    EXPECT_THAT(ShowCalls(), ElementsAre("AdmobShowBanner()"));
    Line("admob_banner onAdFailedToLoad network down");
    Line("admob_banner onAdLoaded");
    EXPECT_THAT(ShowCalls(), ElementsAre("AdmobShowBanner()"));
    Line("admob_banner onAdClosed");
    EXPECT_THAT(ShowCalls(), ElementsAre("AdmobCloseBanner()"));
    Line("admob_banner onAdLoaded");
    EXPECT_THAT(ShowCalls(), ElementsAre("AdmobShowBanner()"));
    EXPECT_THAT(logs.TakeNotes(), Contains("HandleFailedToReceiveAd event received with message: network down"));
}

TEST_F(AdsTest, StatusChangesAreReportedOnceInTheNextFrameInKindOrder) {
    ads->nDone = 3;
    Line("admob_reward onRewardedVideoAdLoaded");
    Line("admob_inters onAdLoaded");
    Line("admob_banner onAdLoaded");
    Line("admob_banner onAdFailedToLoad");
    EXPECT_THAT(reports, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(reports, ElementsAre(std::array{1, 2, 3}, std::array{2, 2, 3}));
    RunFrames(1);
    EXPECT_THAT(reports, testing::SizeIs(2));
}

TEST_F(AdsTest, AStatusCallbackMayReplaceItself) {
    ads->onStatusChanged = [this](int kind, int, int) {
        reports.push_back({kind, -1, -1});
        ads->onStatusChanged = nullptr;
    };
    Line("admob_inters onAdLoaded");
    Line("admob_reward onRewardedVideoAdLoaded");
    RunFrames(1);
    EXPECT_THAT(reports, ElementsAre(std::array{1, -1, -1}));
}

TEST_F(AdsTest, AnInterstitialCloseLetsTheMusicBackBeforeItsOwnEvent) {
    Line("admob_inters onAdLoaded");
    RunFrames(1);
    Line("admob_inters onAdLeftApplication");
    Line("admob_inters onAdClosed");
    EXPECT_THAT(events.Take(), ElementsAre("ADMOB_INTERS_ADCLICK", "SCENE_VIDEOMUSIC_VERBOSE", "ADMOB_INTERS_CLOSED"));
    RunFrames(1);
    EXPECT_THAT(reports, ElementsAre(std::array{1, 2, 0}, std::array{1, 0, 0}));
}

TEST_F(AdsTest, ARewardIsGivenAtEveryCloseUntilTheScriptsClearIt) {
    Line("admob_reward onRewardedVideoAdClosed");
    EXPECT_THAT(events.Take(), ElementsAre("SCENE_VIDEOMUSIC_VERBOSE"));
    Line("admob_reward onRewarded coins 12x");
    EXPECT_EQ(ads->nDone, 0);
    EXPECT_THAT(logs.TakeErrors(), ElementsAre(HasSubstr("12x")));
    Line("admob_reward onRewarded coins");
    EXPECT_THAT(logs.TakeErrors(), ElementsAre(HasSubstr("onRewarded")));
    Line("admob_reward onRewarded coins 20");
    EXPECT_EQ(ads->nDone, 20);
    Line("admob_reward onRewardedVideoAdClosed");
    Line("admob_reward onRewardedVideoAdClosed");
    EXPECT_THAT(events.Take(), ElementsAre("SCENE_VIDEOMUSIC_VERBOSE", "ADMOB_REWARD_GET", "SCENE_VIDEOMUSIC_VERBOSE",
                                           "ADMOB_REWARD_GET"));
}

TEST_F(AdsTest, AVideoFailureKeepsTheBlanksOfItsMessage) {
    logs.TakeNotes();
    Line("admob_reward onRewardedVideoAdFailedToLoad code 3:  no fill");
    Line("admob_reward onSomethingNew");
    Line("admob_inters onAdFailedToLoad");
    EXPECT_THAT(logs.TakeNotes(),
                ElementsAre("HandleRewardBasedVideoFailedToLoad event received with message: code 3:  no fill",
                            "admob_reward unknown onSomethingNew",
                            "HandleInterstitialFailedToLoad event received with message: "));
}

TEST_F(AdsTest, RequestsUseTheTestUnitsInTestModeAndAskForConsent) {
    ads->bannerId = "studio-banner";
    ads->rewardId = "studio-reward";
    ads->RequestBanner();
    GameGlobal::TestADS = 1;
    ClientSettings::Get().standIns.npa = 1;
    ads->RequestRewardBasedVideo();
    EXPECT_THAT(StandIn::TakeCalls(), ElementsAre("cmd_google(npa, )", "AdmobRequestBanner(studio-banner, 0)",
                                                  "cmd_google(npa, )", "AdmobRequestReward(test-ad-rewarded, 1)"));
    EXPECT_THAT(logs.TakeNotes(), Contains("admob testmode: 1, rewardid: test-ad-rewarded, npa: 1"));
}

TEST_F(AdsTest, ARequestedVideoFromTheStandInRewardsThePlayer) {
    ads->RequestRewardBasedVideo();
    RunSeconds(1);
    ads->ShowRewardBasedVideo();
    RunSeconds(1 + ClientSettings::Get().standIns.videoSeconds);
    EXPECT_EQ(ads->nDone, ClientSettings::Get().standIns.rewardAmount);
    EXPECT_THAT(events.Take(), ElementsAre("SCENE_VIDEOMUSIC_VERBOSE", "ADMOB_REWARD_GET"));
    EXPECT_THAT(reports, ElementsAre(std::array{2, 2, 0}));
}

// ---- Consent and analytics.

TEST(ConsentTest, TheCheckStartsOnTheFirstFrameAndItsAnswerRaisesTheFlag) {
    ClientSettings::Get().standIns.consentArea = true;
    iap::Init();
    GoogleGDPRMgr::Init();
    EventCapture events;
    StandIn::TakeCalls();
    RunFrames(1);
    EXPECT_THAT(StandIn::TakeCalls(), ElementsAre("CheckForConsent()"));
    RunSeconds(1);
    EXPECT_EQ(GameGlobal::IsEEA, 1);
    EXPECT_THAT(events.Take(), ElementsAre("VELDRANE_FLUSH_EEA"));
    GoogleGDPRMgr::ShowGDPR();
    EXPECT_THAT(StandIn::TakeCalls(), ElementsAre("ShowGDPR()"));
}

class AnalyticsTest : public testing::Test {
protected:
    void SetUp() {
        iap::Init();
        GoogleFirebaseMgr::Init();
        RunSeconds(1);
        StandIn::TakeCalls();
    }

    LogCapture logs;
};

TEST_F(AnalyticsTest, SetUpNamesThePlayer) {
    EXPECT_TRUE(GoogleFirebaseMgr::firebaseInitialized);
    EXPECT_EQ(GoogleFirebaseMgr::mDependencyStatus, "available");
}

TEST_F(AnalyticsTest, MembersBecomeTextParametersInTheirOrder) {
    GoogleFirebaseMgr::LogEvent("shop_open", R"({"zone": "map", "level": 12, "vip": true})");
    GoogleFirebaseMgr::LogEvent("AdwardVideo", R"({"slot": "x"})");
    GoogleFirebaseMgr::LogEvent("odd", "[1, 2]");
    GoogleFirebaseMgr::LogEvent("bad", "{oops");
    EXPECT_THAT(StandIn::TakeCalls(),
                ElementsAre("LogEvent(shop_open, zone=map, level=12, vip=true)", "LogEvent(AdwardVideo, slot=x)",
                            "FB_logAdImpressionEvent(AdwardVideo)"));
    EXPECT_THAT(logs.TakeErrors(), ElementsAre(HasSubstr("Bad json str: ")));
}

TEST_F(AnalyticsTest, ALevelUpGoesToTheServiceAndThePlugin) {
    GoogleFirebaseMgr::EventLevelUp(int64_t{1} << 33, "fox");
    EXPECT_THAT(StandIn::TakeCalls(), ElementsAre("LogEvent(level_up, level=8589934592, character=fox)",
                                                  "FB_logAchieveLevelEvent(8589934592)"));
}

TEST(AnalyticsSetUpTest, EventsBeforeSetUpOrAfterAFailedCheckAreDropped) {
    LogCapture logs;
    GoogleFirebaseMgr::LogEvent("early", "{}");
    EXPECT_THAT(logs.TakeWarnings(), ElementsAre("GoogleFirebaseMgr not init ."));
    ClientSettings::Get().standIns.analyticsStatus = "missing";
    GoogleFirebaseMgr::Init();
    RunSeconds(1);
    GoogleFirebaseMgr::EventLevelUp(2, "fox");
    EXPECT_THAT(logs.TakeWarnings(), ElementsAre("GoogleFirebaseMgr not init ."));
    EXPECT_THAT(logs.TakeErrors(), ElementsAre("Could not resolve all Firebase dependencies: missing"));
}

}  // namespace
}  // namespace veldrane::test
