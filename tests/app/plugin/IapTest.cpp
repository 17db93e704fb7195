/*
 * Tests the store bridge iap from both sides: the text lines that a plugin sends in and the
 * commands that the bridge sends out. Lines enter through CallbackFromPlugin at once, or through
 * MsgIn by way of a queue that frames empty. Their effects are read from captured events and logs,
 * from stored records and from static fields of iap. Outgoing commands end up in StandIn, whose
 * recorded calls the tests compare.
 */
#include "app/ads/GoogleAdMobMgr.h"
#include "app/device/qv_gameware.h"
#include "app/plugin/iap.h"
#include "foundation/GameGlobal.h"
#include "platform/core/ClientSettings.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"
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
using testing::Not;

class IapTest : public testing::Test {
protected:
    IapTest() {
        iap::Init();
        // The captures are members and already at work while Init runs. Its notes and calls are
        // thrown away here, since many tests compare the complete lists.
        logs.TakeNotes();
        StandIn::TakeCalls();
    }

    // Handled within the call, so a test can check the result without running a frame.
    void Line(const std::string& line) { iap::instance->CallbackFromPlugin(line); }

    LogCapture logs;
    EventCapture events;
};

TEST_F(IapTest, StartNamesTheReceiverAndTakesThePluginsDeviceId) {
    EXPECT_EQ(iap::instance->GetGameObject().Name(), "iap_apple");
    EXPECT_EQ(iap::obj_name, "iap_apple");
    EXPECT_EQ(iap::device_id, "desktop-device");
    // A second Init must not start the plugin again, so no call is recorded.
    iap::Init();
    EXPECT_THAT(StandIn::TakeCalls(), IsEmpty());
}

TEST_F(IapTest, ADevelopmentIdIsMadeOnceAndKept) {
    const std::string made = Files::Read(qv_gameware::GetCachePath() + "dev_id.txt");
    // The number behind PC may be negative, hence the optional minus.
    EXPECT_THAT(made, testing::MatchesRegex("PC-?[0-9]+"));
}

TEST_F(IapTest, LinesWithoutEffectDoNothing) {
    for (const char* line : {"prompt", "prompt hello there", "lang zh-Hans", "debug 1", "buy_restore extra"}) {
        Line(line);
    }
    // Of these five lines only one raises an event, and an argument that a command does not need
    // is no error.
    EXPECT_THAT(events.Take(), ElementsAre("IAP_RST_RECOVER"));
    EXPECT_THAT(logs.TakeErrors(), IsEmpty());
}

TEST_F(IapTest, LinesAreSplitAtTheFirstBlankAndCheckedForTheirArgument) {
    // Only the first blank separates; later blanks and the colon belong to the argument.
    Line("buy_err card declined: try again");
    // A command that lacks its argument gives an error and no event, while an unknown one gives
    // just a note. Case counts, so "Buy_err" is unknown.
    Line("buy_err");
    Line("Buy_err x");
    EXPECT_THAT(events.Take(), ElementsAre("IAP_RST_ERR(card declined: try again)"));
    EXPECT_THAT(logs.TakeErrors(), ElementsAre(HasSubstr("buy_err")));
    EXPECT_THAT(logs.TakeNotes(), ElementsAre("IAP err:card declined: try again", "unknown rst:Buy_err x"));
}

TEST_F(IapTest, APurchaseIsWrittenDownBeforeTheScriptsHearOfIt) {
    std::string stored;
    // Runs while the event is being sent, so it sees what is stored at that moment. A record
    // written after the event would leave the text empty.
    K2UI2DParent::eventObserver = [&stored](std::string_view name, std::span<const LuaValue>) {
        if (name == "IAP_RST_OK") stored = qv_gameware::ReadBill("k1", false, true);
    };
    Line("buy_rst a k1 c receipt with blanks");
    EXPECT_EQ(stored, "a k1 c receipt with blanks");
    // Only the key goes to the log, which leaves the device.
    EXPECT_THAT(logs.TakeNotes(), ElementsAre("IAP rst:k1"));
}

TEST_F(IapTest, AMalformedPurchaseStillReachesTheScripts) {
    Line("buy_rst a b");
    // Two words are too few for a key, so the event carries an empty one before the comma and the
    // whole text after it. Nothing is stored, and the folder is not even made.
    EXPECT_THAT(events.Take(), ElementsAre("IAP_RST_OK(, a b)"));
    EXPECT_FALSE(Files::FolderExists(qv_gameware::GetCachePath() + "bill"));
}

TEST_F(IapTest, APurchaseThatCannotBeWrittenIsStillGranted) {
    // Makes each file write fail as on a full disk. The player has already paid, so the event has
    // to come all the same, with the failure in the error log.
    Files::SetWriteProbe([](const std::string&, WriteStep) { throw ClientException("no space left"); });
    Line("buy_rst a k2 c d");
    // The probe is static, so it is taken out again as soon as the line has been handled.
    Files::SetWriteProbe({});
    EXPECT_THAT(events.Take(), ElementsAre("IAP_RST_OK(k2, a k2 c d)"));
    EXPECT_THAT(logs.TakeErrors(), ElementsAre(HasSubstr("no space left")));
}

TEST_F(IapTest, TheDeviceIdFollowsThePluginButNotItsNull) {
    // The word "null" stands for no answer and must not replace an id that is already known.
    Line("uuid null");
    EXPECT_EQ(iap::device_id, "desktop-device");
    EXPECT_TRUE(iap::instance->tokenisok);
    Line("uuid phone-9");
    EXPECT_EQ(iap::device_id, "phone-9");
    EXPECT_EQ(qv_gameware::GetDeviceID(), "phone-9");
    // With no id held and the flag down, a null answer has to leave the flag down.
    iap::device_id.clear();
    iap::instance->tokenisok = false;
    Line("uuid null");
    EXPECT_FALSE(iap::instance->tokenisok);
}

TEST_F(IapTest, TheConsentFlagOnlyRises) {
    Line("eea 1");
    Line("eea 0");
    EXPECT_EQ(GameGlobal::IsEEA, 1);
    EXPECT_THAT(events.Take(), ElementsAre("VELDRANE_FLUSH_EEA"));
    // The note shows the flag after the line was handled, not the number in the line, so "eea 0"
    // also logs 1. The event comes only once.
    EXPECT_THAT(logs.TakeNotes(), ElementsAre("eea 1", "eea 1"));
}

TEST_F(IapTest, HeadAndShareResultsAreLogged) {
    Line("head fail");
    Line("head 200");
    Line("share_rst 1");
    EXPECT_THAT(logs.TakeNotes(), ElementsAre("head fail!!!", "head ok: 200", "share_rst 1"));
}

TEST_F(IapTest, HowASharedLinkFaredIsLogged) {
    // A cancelled share is logged like a failure without a reason. A result with no field set
    // counts as a success, just without a post id.
    iap::ShareCallback({.cancelled = true});
    iap::ShareCallback({.error = "offline"});
    iap::ShareCallback({.postId = "p1"});
    iap::ShareCallback({});
    EXPECT_THAT(logs.TakeNotes(),
                ElementsAre("FB share fail: ", "FB share fail: offline", "FB share ok. p1", "FB share ok."));
    // Without the version config there is no link to share.
    Line("share_rst 2");
    EXPECT_THAT(logs.TakeErrors(), ElementsAre("no route share_Android to share"));
    EXPECT_THAT(StandIn::TakeCalls(), IsEmpty());
}

TEST_F(IapTest, AdsNoticesWithoutTheAdsAreDropped) {
    Line("admob_banner onAdLoaded");
    // The first notice comes before the ads manager exists, the second when it exists but has no
    // ad of that kind. Both are dropped with the same note.
    GoogleAdMobMgr::Init();
    Line("admob_reward onRewarded coins 5");
    EXPECT_THAT(logs.TakeNotes(), ElementsAre("admob_banner notfoundobj", "admob_reward notfoundobj"));
}

TEST_F(IapTest, CommandsCarryTheirParameters) {
    iap& bridge = *iap::instance;
    bridge.BuyItem("gems_10");
    // An alert after 0 seconds is not sent, which is why five commands leave four calls.
    bridge.AlertMsg(0, "never");
    bridge.AlertMsg(60, "hi there");
    bridge.Restore();
    bridge.clearAllNotification();
    EXPECT_THAT(StandIn::TakeCalls(), ElementsAre("cmd_google(buy, gems_10 0 0)", "cmd_google(alert, 60 hi there)",
                                                  "cmd_google(restore, )", "cmd_google(cancelalert, )"));
    bridge.ShowShop();
    const std::vector<std::string> calls = StandIn::TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    // The pattern is that of a random version 4 UUID: the third group starts with 4 and the fourth
    // with 8, 9, a or b.
    EXPECT_THAT(calls[0], testing::MatchesRegex(R"(cmd_google\(shop, [0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-)"
                                                R"([89ab][0-9a-f]{3}-[0-9a-f]{12}\))"));
    EXPECT_NE(iap::getGUID(), iap::getGUID());
}

TEST_F(IapTest, QueuedLinesAreHandledOneAFrame) {
    iap::instance->MsgIn("buy_err one");
    iap::instance->MsgIn("buy_err two");
    // Each frame takes one line from the queue, in the order of arrival, so the second event needs
    // a second frame.
    RunFrames(1);
    EXPECT_THAT(events.Take(), ElementsAre("IAP_RST_ERR(one)"));
    RunFrames(1);
    EXPECT_THAT(events.Take(), ElementsAre("IAP_RST_ERR(two)"));
}

// A purchase from the command to the record, offered again until the scripts let it go.
TEST_F(IapTest, APurchaseGoesFromTheCommandToItsRecordAndBack) {
    iap::instance->BuyItem("gems_10");
    RunSeconds(ClientSettings::Get().standIns.answerDelay + 0.1f);
    const std::vector<std::string> bought = events.Take();
    ASSERT_EQ(bought.size(), 1u);
    // The payload starts two characters after the comma. The closing bracket of the event text
    // stays on its last word, which does not matter, as the key is the second word.
    const std::string key = qv_gameware::BillKey(bought[0].substr(bought[0].find(", ") + 2));
    EXPECT_THAT(key, testing::StartsWith("DSK."));
    EXPECT_EQ(bought[0], "IAP_RST_OK(" + key + ", gems_10 " + key + " desktop sandbox-receipt)");
    qv_gameware::CheckBill();
    EXPECT_THAT(events.Take(),
                ElementsAre("IAP_RST_RESTORE(" + key + ", gems_10 " + key + " desktop sandbox-receipt)"));
    qv_gameware::DeleteBill(key);
    qv_gameware::CheckBill();
    EXPECT_THAT(events.Take(), IsEmpty());
}

TEST(IapDevelopmentIdTest, AKeptIdServesUntilThePluginGivesItsOwn) {
    // No fixture here, because the file has to exist before Init runs.
    Files::Replace(qv_gameware::GetCachePath() + "dev_id.txt", "PCkept");
    LogCapture logs;
    iap::Init();
    // The kept id serves during the start, and then the plugin's answer takes its place.
    EXPECT_THAT(logs.TakeNotes(), testing::IsSupersetOf({"GenTstUUID:PCkept", "in API start, device_id:PCkept",
                                                         "do_init in device: desktop-device"}));
    EXPECT_THAT(logs.TakeErrors(), IsEmpty());
}

TEST(IapWithoutPlatformTest, EveryCommandAnswersZero) {
    LogCapture logs;
    // Added by hand and not through Init, so this component has no plugin behind it. Its calls
    // then log a note and return 0 instead of failing.
    iap& bare = GameObject::Create("bare").AddComponent<iap>();
    EXPECT_EQ(bare.do_cmd("npa", ""), 0);
    EXPECT_EQ(bare.do_init("bare", "CallbackFromPlugin"), 0);
    EXPECT_THAT(logs.TakeNotes(), ElementsAre("null func: do_cmd:npa", "null func: do_init"));
    // The static way in also answers 0 when Init has not run.
    EXPECT_EQ(iap::Command("npa"), 0);
}

}  // namespace
}  // namespace veldrane::test
