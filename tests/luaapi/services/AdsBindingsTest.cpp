/*
 * Checks the ad functions of the Lua module Varnok against three states: no holder, a holder
 * without its component, and a running component. GoogleAdMobMgr::Init makes the holder, and
 * AdMobInstall or AdMobReset brings in the component that Find returns. Status changes are set
 * from Lua and reach the script's callback when frames run. The last test covers the ping function
 * against a local UDP echo.
 */
#include "app/ads/GoogleAdMobMgr.h"
#include "app/ads/GoogleMobileAdsComponent.h"
#include "app/net/LoopbackServer.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "platform/services/standins/StandIn.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"

namespace veldrane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AdsBindings : public testing::Test {
protected:
    // Declared before the Lua host, so it is built first and destroyed last, and covers the host's
    // whole life.
    LogCapture log;
    LuaHost lua{{GameMod::LuaToGameFunc::Register}};
};

TEST_F(AdsBindings, WithoutTheHolderOnlyGetInstanceAnswers) {
    for (const char* call : {"AdMobInstall()", "AdMobReset()", "AdMobRequestBanner()", "AdMobShowInterstitial()",
                             "AdMobSetStatus(1, 2)", "AdMobClearReward()", "AdMobStatic()"}) {
        EXPECT_EQ(lua.Eval(std::string("Varnok.") + call), "error: bad google admob mgr instance") << call;
    }
    EXPECT_EQ(lua.Eval("Varnok.AdMobGetInstance()"), "nil");

    // A holder without its component.
    GoogleAdMobMgr::Init();
    // Three calls give two results: AdMobSetStatus returns nothing and is filled up with nil in
    // the middle of the list, while AdMobShowBanner, also empty, adds nothing at the end.
    EXPECT_EQ(lua.Eval("Varnok.AdMobStatic(), Varnok.AdMobSetStatus(7, 1), Varnok.AdMobShowBanner()"), "1, nil");
    EXPECT_EQ(lua.Eval("Varnok.AdMobGetInstance() ~= nil"), "true");
    EXPECT_FALSE(GoogleMobileAdsComponent::Find());
}

TEST_F(AdsBindings, TheStatusCallbackHearsOfEachChangeOnceInTheNextFrame) {
    GoogleAdMobMgr::Init();
    lua.Run(R"(heard = {}
        Varnok.AdMobInstall(function(kind, status, reward) heard[#heard + 1] = kind .. " " .. status .. " " .. reward end))");
    GoogleMobileAdsComponent* ads = GoogleMobileAdsComponent::Find();
    ASSERT_TRUE(ads);
    RunFrames();
    // The reward is set by hand before the status changes, because the callback receives it as its
    // third argument.
    ads->nDone = 5;
    lua.Run("Varnok.AdMobSetStatus(1, 3)");
    EXPECT_EQ(lua.Eval("#heard"), "0");
    // The second frame would show a callback that repeats itself.
    RunFrames(2);
    // Setting kind 1 to 3 again is no change and so is not reported.
    lua.Run("Varnok.AdMobSetStatus(1, 3) Varnok.AdMobClearReward()");
    RunFrames();
    EXPECT_EQ(lua.Eval("table.concat(heard, ', ')"), "1 3 5");
    EXPECT_EQ(ads->nDone, 0);
    // With the component present, kind 3 raises, whereas kind 7 was accepted above without one.
    EXPECT_THAT(lua.Eval("Varnok.AdMobSetStatus(3, 0)"), HasSubstr("[SafeCall] : exception"));
    EXPECT_EQ(lua.Eval("Varnok.AdMobStatic()"), "1");

    // An error is logged and the component goes on; a value that is no function removes the callback.
    lua.Run("Varnok.AdMobInstall(function() error('broken') end) Varnok.AdMobSetStatus(0, 2)");
    RunFrames();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
    // Kind 0 goes from 2 to 0, a real change that a remaining callback would have been told of.
    lua.Run("Varnok.AdMobInstall(5) Varnok.AdMobSetStatus(0, 0)");
    RunFrames();
    EXPECT_FALSE(ads->callbackFunc);
    EXPECT_EQ(lua.Eval("table.concat(heard, ', ')"), "1 3 5");
}

TEST_F(AdsBindings, ResetStoresTheIdsAndStartsTheSdkInTestModeWithTheTestApp) {
    GoogleAdMobMgr::Init();
    // Drops calls recorded so far, so that the check below sees those of the two resets.
    StandIn::TakeCalls();
    // The last argument turns test mode on: with 1 the test app replaces 'app', with 0 the given
    // id is used. The second reset overwrites the stored ids, and its nil banner becomes an empty
    // string.
    lua.Run("Varnok.AdMobReset('app', 'banner', 'inters', 'reward', 1) Varnok.AdMobReset('app2', nil, 'i', 'r', 0)");
    const GoogleMobileAdsComponent* ads = GoogleMobileAdsComponent::Find();
    ASSERT_TRUE(ads);
    EXPECT_EQ(ads->appId, "app2");
    EXPECT_EQ(ads->bannerId, "");
    EXPECT_THAT(StandIn::TakeCalls(), testing::IsSupersetOf({"AdmobInit(test-ad-app, 3)", "AdmobInit(app2, 3)"}));
}

TEST_F(AdsBindings, PingByUdp) {
    const UdpEcho echo;
    lua.Set("kServer", fmt::format("127.0.0.1:{}", echo.Port()));
    EXPECT_EQ(lua.Eval("Varnok.NetGetPing(kServer, 1000) >= 0"), "true");
    // A port that is no number, one above 65535 and a host that can't be resolved each give -1
    // instead of a Lua error.
    for (const char* server : {"127.0.0.1:port", "127.0.0.1:99999", "no-such-host.invalid:1"})
        EXPECT_EQ(lua.Eval(fmt::format("Varnok.NetGetPing('{}', 200)", server)), "-1") << server;
}

}  // namespace
}  // namespace veldrane::test
