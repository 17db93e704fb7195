#include "app/device/qv_gameware.h"
#include "app/plugin/iap.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "platform/services/phone/Social.h"
#include "platform/services/standins/StandIn.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"

namespace veldrane::GameMod {
namespace {

using namespace testing;
using Cases = std::initializer_list<std::pair<const char*, const char*>>;

class VarnokServices : public Test {
protected:
    VarnokServices() { StandIn::TakeCalls(); }
    void TearDown() override { EXPECT_EQ(lua_gettop(lua.L()), 0); }

    void Expect(Cases cases) {
        for (const auto& [source, expected] : cases) EXPECT_EQ(lua.Eval(source), expected) << source;
    }
    // Lets the stand-ins answer.
    static void Answers() { test::RunFrames(30); }

    test::LogCapture log;
    test::EventCapture events;
    test::LuaHost lua{{LuaToGameFunc::Register}};
};

TEST_F(VarnokServices, PurchasesGoToThePluginAndTheirRecordsComeBack) {
    EXPECT_THAT(lua.Eval("Varnok.BuyItem('gold_1')"), StartsWith("error: [SafeCall]"));
    iap::Init();
    StandIn::TakeCalls();
    lua.Run("Varnok.BuyItem('gold_1') Varnok.Restore()");
    EXPECT_THAT(StandIn::TakeCalls(), ElementsAre(HasSubstr("buy, gold_1 0 0"), HasSubstr("restore")));

    ASSERT_EQ(qv_gameware::AddBill("play order-1 gems receipt"), "order-1");
    lua.Run("Varnok.CheckBill()");
    EXPECT_THAT(events.Take(), ElementsAre("IAP_RST_RESTORE(order-1, play order-1 gems receipt)"));
    lua.Run("Varnok.DeleteBill('order-1') Varnok.DeleteBill('../cfg') Varnok.CheckBill()");
    EXPECT_THAT(events.Take(), IsEmpty());
}

TEST_F(VarnokServices, SocialLoginRaisesItsUserAndLogsTheStatus) {
    Expect({{"select('#', Varnok.FBLogin())", "0"}});
    EXPECT_THAT(events.Take(), IsEmpty());
    Answers();
    const std::vector<std::string> raised = events.Take();
    ASSERT_THAT(raised, ElementsAre(StartsWith("FB_LOGIN(")));
    const std::string user = raised[0].substr(std::string("FB_LOGIN(").size(), raised[0].size() - 10);
    EXPECT_FALSE(user.empty());
    // The status is asked for once the login has answered, and answers later still.
    Answers();
    EXPECT_THAT(log.TakeNotes(), IsSupersetOf({"FB Login ok. " + user, "FB Login Success: " + user}));
    EXPECT_THAT(StandIn::TakeCalls(), ElementsAre("LogIn(public_profile, email)", "RetrieveLoginStatus()"));
}

// A network that refuses every login, and answers at once.
struct RefusingSocial final : Social {
    void Initialize(std::function<void()>, std::function<void(bool)>) override {}
    bool IsInitialized() const override { return true; }
    void ActivateApp() override {}
    void LogIn(const std::vector<std::string>&,
               std::function<void(const std::optional<std::string>&)> onResult) override {
        onResult(std::nullopt);
    }
    void RetrieveLoginStatus(std::function<void(const LoginStatus&)> onResult) override {
        onResult({.error = "no network"});
    }
    void ShareLink(const Link&, std::function<void(const ShareResult&)>) override {}
};

TEST_F(VarnokServices, AFailedLoginRaisesTheEmptyUser) {
    Social::Install(std::make_unique<RefusingSocial>());
    lua.Run("Varnok.FBLogin()");
    EXPECT_THAT(events.Take(), ElementsAre("FB_LOGIN()"));
    EXPECT_THAT(log.TakeNotes(), IsSupersetOf({"FB Login failed.", "FB Login Error: no network"}));
}

TEST_F(VarnokServices, TheSystemOpensAddressesAndShowsTheConsentForm) {
    lua.Run("Varnok.OpenUrl('https://example.com/a b') Varnok.OpenUrl(5) Varnok.OpenUrl({}) Varnok.OpenGDPR()");
    EXPECT_THAT(StandIn::TakeCalls(),
                ElementsAre("OpenUrl(https://example.com/a b)", "OpenUrl(5)", StartsWith("ShowGDPR")));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("openUrl parameters error"));
    // Nothing to share before the client config is loaded.
    EXPECT_THAT(lua.Eval("Varnok.MyShare()"), StartsWith("error: [SafeCall]"));
}

TEST_F(VarnokServices, CompressedTextIsBase64OfZlib) {
    Expect({
        {"Varnok.StringUncompress(Varnok.StringCompress('hello, hello'))", "hello, hello"},
        {"Varnok.StringUncompress(Varnok.StringCompress(''))", ""},
        {"Varnok.StringUncompress('aGVsbG8=')", ""},
        {"type(Varnok.GetLang()), type(Varnok.GetIMEI())", "string, string"},
    });
    EXPECT_THAT(lua.Eval("Varnok.StringUncompress('not base64!')"), StartsWith("error: [SafeCall]"));
    EXPECT_THAT(lua.Eval("Varnok.StringCompress(nil)"), StartsWith("error: [SafeCall]"));
}

TEST_F(VarnokServices, TheDebugToolsSettingsAndAddresses) {
    Expect({
        {"Varnok.StrIsIP('127.0.0.1'), Varnok.StrIsIP('::1'), Varnok.StrIsIP('1.2.3'), Varnok.StrIsIP('localhost')",
         "true, true, false, false"},
        {"Varnok.SetGMConfig('ip', '10.0.0.2'), Varnok.GetGMConfig('ip')", "nil, 10.0.0.2"},
        {"Varnok.SetGMConfig('ip', nil), Varnok.GetGMConfig('ip'), Varnok.GetGMConfig('never')", "nil, nil, nil"},
        {"Varnok.GMReconnect(false, 'not an address'), Varnok.GMReconnect(true), Varnok.GetGMConnected()",
         "nil, nil, false"},
    });
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace veldrane::GameMod
