/*
 * Checks the Varnok.CONST table that LuaToVarnok::Register installs in a Lua host. Plain values
 * are read from the table, while settings go through Get and Set functions, some of them backed by
 * C++ statics. The same table also serves as a metatable: its __index and __newindex route reads
 * and writes of another table to property entries, where slot 1 is the getter and slot 2 the
 * setter. The last test loads a client configuration first, because the privacy link is looked up
 * there.
 */
#include "app/startup/GameAppVers.h"
#include "assets/AssetBundleUri.h"
#include "foundation/GameGlobal.h"
#include "luaapi/constants/LuaToVarnok.h"
#include "platform/core/Application.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"
#include "support/TestContent.h"

namespace veldrane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class ConstantsTest : public testing::Test {
protected:
    // TakeErrors empties the log as it reads it, so a test that provokes errors must take them
    // itself or it fails here.
    void TearDown() override {
        EXPECT_EQ(lua_gettop(lua.L()), 0);
        EXPECT_THAT(log.TakeErrors(), IsEmpty());
    }

    // Declared before the Lua host, so the capture is already listening when Register runs and
    // still is when the host is destroyed.
    test::LogCapture log;
    test::LuaHost lua{{GameMod::LuaToVarnok::Register}};
};

TEST_F(ConstantsTest, TheFactsHaveTheirTypesAndTheSettingsTheirAccessors) {
    // The rows share one Lua state and run in order. Numbers are cut to integers, so 30.9 becomes
    // 30 and the string '2' becomes 2; a table or NaN gives 0.
    const std::pair<const char*, const char*> kCases[] = {
        {"Varnok.CONST.dataPath:sub(-1), Varnok.CONST.GameUseful, Varnok.CONST.platform", "/, Pro, Android"},
        {"type(Varnok.CONST.ScreenDpi), type(Varnok.CONST.ScreenWidth), type(Varnok.CONST.GLMultiThreaded)",
         "string, number, boolean"},
        {"Varnok.CONST.ScreenWidth, Varnok.CONST.ScreenHeight, Varnok.CONST.ScreenDpi", "720, 1280, 320"},
        {"Varnok.CONST.GetIsEditor(), Varnok.CONST.GetFPS(), Varnok.CONST.GetSwitchMusic()", "0, 60, 1"},
        {"Varnok.CONST.SetFPS(30.9), Varnok.CONST.GetFPS()", "nil, 30"},
        {"Varnok.CONST.SetNoADS('2'), Varnok.CONST.GetNoADS()", "nil, 2"},
        {"Varnok.CONST.SetTestADS({}), Varnok.CONST.GetTestADS()", "nil, 0"},
        {"Varnok.CONST.SetDragForce(0/0), Varnok.CONST.GetDragForce()", "nil, 0"},
        {"Varnok.CONST.SetOptIP('10.0.0.1'), Varnok.CONST.GetOptIP()", "nil, 10.0.0.1"},
        {"Varnok.CONST.SetOptIP(nil), Varnok.CONST.GetOptIP()", "nil, nil"},
        {"Varnok.CONST.GetPrivacyUrl('privacy'), getmetatable(Varnok.CONST)", "nil, nil"},
    };
    for (const auto& [chunk, expected] : kCases) EXPECT_EQ(lua.Eval(chunk), expected) << chunk;
    // Only start-up applies the frame rate.
    EXPECT_EQ(std::pair(GameGlobal::FPS, Application::targetFrameRate), std::pair(30, 60));
}

TEST_F(ConstantsTest, ATableWhoseMetatableItIsHasReadOnlyProperties) {
    // The getter of x returns two values and the read yields the second, 7. Level 0 in error()
    // adds no source position, so the message arrives unchanged.
    lua.Run(R"(
        p = setmetatable({}, Varnok.CONST)
        written = {}
        Varnok.CONST.x = {function(self) return self == p, 7 end, function(...) written = {...} end}
        Varnok.CONST.silent = {function() end}
        Varnok.CONST.broken = {function() error("no x today", 0) end})");
    // The plain value platform is not visible through p, though Varnok.CONST has it. Reading it or
    // an unknown key logs nothing, as the exact error list below shows.
    EXPECT_EQ(lua.Eval("p.platform, p.x, p.silent, p.nosuchkey"), "nil, 7, nil, nil");
    EXPECT_EQ(lua.Eval("p.broken"), "error: no x today");

    lua.Run("p.x = 5 p.platform = 'iOS' p.nosuchkey = 1 p[7] = 1");
    // The setter receives the table, the key and the value; nothing is stored in p itself.
    EXPECT_EQ(lua.Eval("written[1] == p, written[2], written[3], rawget(p, 'x'), rawget(p, 'platform')"),
              "true, x, 5, nil, nil");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("write to Varnok constant : platform",
                                              "bad Varnok property name : nosuchkey", "bad Varnok property name : 7"));

    // A table without a metatable is refused on both paths. __newindex returns no value, hence a
    // single nil.
    EXPECT_EQ(lua.Eval("Varnok.CONST.__index({}, 'x'), Varnok.CONST.__newindex({}, 'x', 1)"), "nil");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("failed get Varnok metatable", "failed get Varnok metatable"));
}

TEST_F(ConstantsTest, ThePrivacyLinkIsARouteOfTheClientConfig) {
    PackageWriter config;
    // The outer key matches the GameUseful value, Pro.
    config.AddRaw("update/clicfg", R"({"Pro": {"privacy": "https://example.invalid/p", "terms": null, "size": 3}})");
    test::TestContent().ArchiveFile("vers-config.qom3", config.Finish()).Write();
    Files::MakeFolder(Orlin::AssetBundleUri::Get().m_dir_update);
    ASSERT_TRUE(GameAppVers::LoadConfig());

    // JSON null becomes nil and a number stays a number, whereas a key that is absent raises the
    // trapped exception below.
    EXPECT_EQ(lua.Eval("Varnok.CONST.GetPrivacyUrl('privacy'), Varnok.CONST.GetPrivacyUrl('terms'), "
                       "Varnok.CONST.GetPrivacyUrl('size')"),
              "https://example.invalid/p, nil, 3");
    EXPECT_THAT(lua.Eval("Varnok.CONST.GetPrivacyUrl('cookies')"), StartsWith("error: [SafeCall] : exception \n"));
    log.TakeWarnings();
}

}  // namespace
}  // namespace veldrane
