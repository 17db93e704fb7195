/*
 * Checks how a Lua ticker holds start-up open and which of its answers let it end. Each Ticker row
 * supplies the body of a function that the test writes into the appload script, whose Load hands
 * it over through the Varnok table. The test then steps frames until GameGlobal::IsAppStarted and
 * reads the script's own count back through LuaHost.
 */
#include "app/startup/GameApp.h"
#include "app/startup/GameAppLoad.h"
#include "foundation/GameGlobal.h"
#include "luahost/LuaRgsHelper.h"
#include "platform/package/PackageWriter.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"
#include "support/TestContent.h"

namespace veldrane::test {
namespace {

using testing::Contains;
using testing::HasSubstr;

void RegisterStartUpFunctions(lua_State*) {
    static constexpr LuaBinding kFunctions[] = {
        {"AppLoad_SetTicker", GameAppLoad::TOLUA_SetLoadTicker},
        {"AppLoad_WaitRequest", GameAppLoad::TOLUA_WaitRequest},
    };
    LuaRgsHelper::RegisterModule("Varnok", kFunctions);
}

struct Ticker {
    const char* what;
    // The body of a function that counts its calls in `ticks`.
    const char* body;
    int ticks;
    bool logsError = false;
};

class StartUp : public testing::TestWithParam<Ticker> {};

TEST_P(StartUp, TheTickerDecidesWhenStartUpEnds) {
    LogCapture log;
    PackageWriter config;
    config.AddRaw("update/clicfg", R"({"Pro": {}})");
    TestContent()
        .ArchiveFile("vers-config.qom3", config.Finish())
        .Raw("lua/src/module", R"({"lua_core": {}, "appload": {"files": ["lua/appload"]}})")
        .Raw("lua/appload", fmt::format(R"(_G.ticks = 0
            function Load() Varnok.AppLoad_SetTicker(function() _G.ticks = _G.ticks + 1 {} end) end)",
                                        GetParam().body))
        .Write();
    // Set before the spawn, because the script's Load needs AppLoad_SetTicker in the Varnok table
    // by the time it runs.
    LuaToAddonMgr::openLibraries = RegisterStartUpFunctions;
    Spawn(R"({"components": {"GameApp": {"gamePlay": "Develop"}}})");

    for (int frame = 0; frame < 30 && !GameGlobal::IsAppStarted; ++frame) RunFrames();
    ASSERT_TRUE(GameGlobal::IsAppStarted);
    const LuaHost lua;
    EXPECT_EQ(lua.Eval("ticks"), std::to_string(GetParam().ticks));
    // Five more frames must leave the count alone: once start-up has ended, the ticker is not
    // called again.
    RunFrames(5);
    EXPECT_EQ(lua.Eval("ticks"), std::to_string(GetParam().ticks));
    EXPECT_FALSE(GameAppLoad::mInstance);
    EXPECT_THAT(log.TakeNotes(), Contains(HasSubstr("GameAppLoad: total time : ")));
    const auto tickerError = Contains(HasSubstr("[GameAppLoad] error"));
    if (GetParam().logsError) {
        EXPECT_THAT(log.TakeErrors(), tickerError);
    } else {
        EXPECT_THAT(log.TakeErrors(), testing::Not(tickerError));
    }
}

// A false or an explicit nil asks for another tick: "True" answers false, false, true and stops at
// 3, and "Nil" answers nil three times and true on the fourth. Returning no value at all ends
// start-up after one tick, unlike nil. "Error" still counts 1, since the count goes up before the
// body runs.
INSTANTIATE_TEST_SUITE_P(Tickers, StartUp,
                         testing::Values(Ticker{"True", "return _G.ticks == 3", 3}, Ticker{"Nothing", "", 1},
                                         Ticker{"Nil", "if _G.ticks < 4 then return nil end return true", 4},
                                         Ticker{"Error", "error('broken')", 1, true},
                                         Ticker{"Requests", "return Varnok.AppLoad_WaitRequest(0)", 1},
                                         // Called with nothing, as with nil, it takes the ticker away.
                                         Ticker{"Cleared",
                                                "if _G.ticks == 2 then Varnok.AppLoad_SetTicker() end return nil", 2}),
                         [](const testing::TestParamInfo<Ticker>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace veldrane::test
