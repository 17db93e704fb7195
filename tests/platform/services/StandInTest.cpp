#include "platform/core/ClientSettings.h"
#include "platform/core/Text.h"
#include "platform/services/phone/Analytics.h"
#include "platform/services/phone/Social.h"
#include "platform/services/standins/PhonePluginStandIn.h"
#include "support/Engine.h"

namespace veldrane::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Where the plugin's lines arrive, as on the phone's receiver object.
struct Receiver final : Behaviour {
    // The plugin knows the method by the text "Hear" alone, so it has to be registered under that
    // name.
    static void Describe(Type<Receiver>& type) { type.Base<Behaviour>().Method("Hear", &Receiver::Hear); }
    void Hear(std::string line) { lines.push_back(std::move(line)); }
    std::vector<std::string> lines;
};

class StandInTest : public testing::Test {
protected:
    StandInTest() {
        receiver = GameObject::Create("receiver").AddComponent<Receiver>();
        plugin.Call("init_google", {"receiver", "Hear"});
    }

    std::vector<std::string> Heard() { return std::exchange(receiver->lines, {}); }

    PhonePlugin& plugin = PhonePlugin::Get();
    StandInSettings& settings = ClientSettings::Get().standIns;
    Ref<Receiver> receiver;
};

TEST_F(StandInTest, APurchaseIsAnsweredAfterTheDelayWithANewOrderEachTime) {
    plugin.CallForInteger("cmd_google", {"buy", "gems_10 0 0"});
    plugin.CallForInteger("cmd_google", {"buy", "gems_10 0 0"});
    // 0.8 of the delay is too early and 0.8 + 0.4 = 1.2 is past it, so the test holds for other
    // delays too.
    RunSeconds(settings.answerDelay * 0.8f);
    EXPECT_THAT(Heard(), IsEmpty());
    RunSeconds(settings.answerDelay * 0.4f);
    const std::vector<std::string> lines = Heard();
    ASSERT_EQ(lines.size(), 2u);
    std::vector<std::vector<std::string_view>> fields;
    // The pieces are views into the strings of `lines`, which therefore has to outlive `fields`.
    for (const std::string& line : lines) fields.push_back(Split(line, ' '));
    EXPECT_THAT(fields[0],
                ElementsAre("buy_rst", "gems_10", testing::StartsWith("DSK."), "desktop", "sandbox-receipt"));
    EXPECT_NE(fields[0][2], fields[1][2]);
}

TEST_F(StandInTest, CommandsAndTextsAnswerFromTheSettings) {
    settings.npa = 1;
    settings.isCN = 1;
    settings.advertisingId = "ad-7";
    // An unknown command answers 0, just as login does, so a caller cannot tell the two apart by
    // the number.
    const std::pair<std::string_view, int> commands[] = {{"npa", 1},          {"isCN", 1},  {"getADHeight", 50},
                                                         {"getADWidth", 320}, {"login", 0}, {"nonsense", 0}};
    for (const auto& [command, answer] : commands) {
        EXPECT_EQ(plugin.CallForInteger("cmd_google", {std::string(command), ""}), answer) << command;
    }
    EXPECT_EQ(plugin.CallForText("GetUniquePsuedoID"), "desktop-device");
    EXPECT_EQ(plugin.CallForText("GetGAID"), "ad-7");
    EXPECT_EQ(plugin.CallForText("Unknown"), "");
}

TEST_F(StandInTest, AnAdCanBeShownOnceForEachLoad) {
    // Nothing is loaded yet, so this leaves no line. Further down, one load serves the first of
    // two shows, and the second stays silent.
    plugin.Call("AdmobShowInters");
    plugin.Call("AdmobRequestInters", {"unit", 0});
    RunSeconds(1);
    EXPECT_THAT(Heard(), ElementsAre("admob_inters onAdLoaded"));
    plugin.Call("AdmobShowInters");
    plugin.Call("AdmobShowInters");
    RunSeconds(1);
    EXPECT_THAT(Heard(), ElementsAre("admob_inters onAdOpened", "admob_inters onAdClosed"));
}

TEST_F(StandInTest, ARewardedVideoPlaysItsLengthAndRewardsBeforeItCloses) {
    settings.rewardAmount = 5;
    settings.videoSeconds = 4;
    plugin.Call("AdmobRequestReward", {"unit", 0});
    RunSeconds(1);
    plugin.Call("AdmobShowReward");
    // The 4 seconds of video are not over yet, as the ad opens some time after the call;
    // completion and reward fall into the next second.
    RunSeconds(4);
    EXPECT_THAT(Heard(), ElementsAre("admob_reward onRewardedVideoAdLoaded", "admob_reward onRewardedVideoAdOpened",
                                     "admob_reward onRewardedVideoStarted"));
    RunSeconds(1);
    EXPECT_THAT(Heard(), ElementsAre("admob_reward onRewardedVideoCompleted", "admob_reward onRewarded coins 5",
                                     "admob_reward onRewardedVideoAdClosed"));
}

TEST_F(StandInTest, WithoutFillAnAdFailsAndCannotBeShown) {
    settings.adsFill = false;
    plugin.Call("AdmobRequestBanner", {"unit", 1});
    RunSeconds(1);
    plugin.Call("AdmobShowReward");
    RunSeconds(1);
    EXPECT_THAT(Heard(), ElementsAre("admob_banner onAdFailedToLoad no fill"));
}

TEST_F(StandInTest, ConsentAndRestoreAnswer) {
    settings.consentArea = true;
    plugin.Call("CheckForConsent");
    plugin.CallForInteger("cmd_google", {"restore", ""});
    RunSeconds(1);
    EXPECT_THAT(Heard(), ElementsAre("eea 1", "buy_restore"));
}

TEST_F(StandInTest, ASentLineArrivesInTheNextFrameAheadOfSlowerAnswers) {
    plugin.Call("CheckForConsent");
    // The consent answer is already waiting out its delay. A sent line needs just the next frame
    // and overtakes it, while Deliver below arrives within the call.
    ASSERT_TRUE(PhonePluginStandIn::Send("uuid abc"));
    EXPECT_THAT(Heard(), IsEmpty());
    RunFrames(1);
    EXPECT_THAT(Heard(), ElementsAre("uuid abc"));
    EXPECT_TRUE(PhonePluginStandIn::Deliver("head ok"));
    EXPECT_THAT(Heard(), ElementsAre("head ok"));
}

TEST_F(StandInTest, LinesToAReceiverThatHasGoneAreLost) {
    Destroy(&receiver->GetGameObject());
    // Destroy takes effect at the end of the frame, so one has to pass before the receiver is
    // gone.
    RunFrames(1);
    EXPECT_FALSE(PhonePluginStandIn::Deliver("head ok"));
}

TEST_F(StandInTest, CallsAreRecordedWithTheirArguments) {
    // The fixture's own init_google is on record by now and would come first in the comparison.
    StandIn::TakeCalls();
    plugin.Call("AdmobRequestBanner", {"unit", 1});
    plugin.CallForInteger("cmd_google", {"npa", ""});
    EXPECT_THAT(StandIn::TakeCalls(), ElementsAre("AdmobRequestBanner(unit, 1)", "cmd_google(npa, )"));
    EXPECT_THAT(StandIn::TakeCalls(), IsEmpty());
}

TEST(AnalyticsStandInTest, TheCheckAnswersLaterAndEventsKeepTheirParameters) {
    ClientSettings::Get().standIns.analyticsStatus = "missing-play-services";
    Analytics& analytics = Analytics::Get();
    std::vector<std::string> statuses;
    analytics.CheckDependencies([&statuses](const std::string& status) { statuses.push_back(status); });
    RunFrames(1);
    EXPECT_THAT(statuses, IsEmpty());
    RunSeconds(1);
    EXPECT_THAT(statuses, ElementsAre("missing-play-services"));

    StandIn::TakeCalls();
    // b before a shows that the given order is kept, and 2^40 that the number is not cut to 32
    // bits.
    const Analytics::Parameter parameters[] = {{"b", "text"}, {"a", int64_t{1} << 40}};
    analytics.LogEvent("won", parameters);
    EXPECT_THAT(StandIn::TakeCalls(), ElementsAre("LogEvent(won, b=text, a=1099511627776)"));
}

TEST(SocialStandInTest, ASharedLinkIsPostedWhileTheGameIsCovered) {
    Social& social = Social::Get();
    std::vector<std::string> seen;
    social.Initialize([&seen] { seen.push_back("initialized"); },
                      [&seen](bool shown) { seen.push_back(shown ? "shown" : "covered"); });
    RunSeconds(1);
    EXPECT_TRUE(social.IsInitialized());
    social.ShareLink({.url = "https://example.com/game"},
                     [&seen](const Social::ShareResult& result) { seen.push_back(result.postId); });
    RunSeconds(1);
    // The game is covered first and shown again before the result of the share arrives.
    EXPECT_THAT(seen, ElementsAre("initialized", "covered", "shown", "desktop-post-1"));
}

}  // namespace
}  // namespace veldrane::test
