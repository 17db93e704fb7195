/*
 * Writes addon manifests and Lua files into the test content, loads them through LuaToAddonMgr and
 * looks at the Lua tables and log lines that result. Start puts down the files before it loads the
 * core module, which begins at lua/src/module. The teardown checks the Lua stack but not the log,
 * so a test that cares about errors takes them itself.
 */
#include "luahost/addons/LuaToLoadAddon.h"
#include "luahost/ticks/GlobalTimer.h"
#include "platform/core/Time.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"
#include "support/TestContent.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;
using namespace testing;
using Host = LuaToAddonMgr;

constexpr LuaBinding kGame[] = {
    {"Load", [](lua_State* L) { return Put(Host::GetModule(L, Get<std::string_view>(1)) != nullptr); }},
    {"Traceback", Bound<Host::GetTraceback>},
};

class Addons : public Test {
protected:
    // Paths are below lua/.
    void Start(const test::FileList& files) {
        test::TestContent content;
        for (const auto& [name, text] : files) content.Raw("lua/" + name, text);
        content.Start();
        Host::LoadCoreModule();
    }
    void TearDown() override { EXPECT_EQ(lua_gettop(lua.L()), 0); }

    test::LogCapture log;
    test::LuaHost lua{{[](lua_State*) { RegisterModule("game", kGame); }}};
};

TEST_F(Addons, LoadFromNestedManifestsIntoTheirOwnTables) {
    Start({
        {"src/module", R"(["lua/src/core", "lua/src/ui", "lua/src/missing", "lua/src/dropped"])"},
        {"src/core", R"({"lua_core": {"files": ["lua/src/init"]}, "taken.x": {}, "old": {}})"},
        {"src/ui", R"({"ui.hud": {"files": ["lua/src/a", "lua/src/b"], "visible": true}})"},
        {"src/dropped", R"({"late": {}})"},
        {"src/init", "_G.taken = 1 _G.old = {} _G.shop = require('ui.shop.LUA')"},
        {"src/a", "x = 1"},
        {"src/b", "y = x + 1 function Add(n) _M.y = y + n end"},
        {"kelp/ui/shop", "return 'shop'"},
    });
    // Both files of ui.hud run in one table, so b sees the x that a set: y is 1 + 1 = 2, and Add
    // makes it 42. The global x stays nil.
    const LuaValue forty[] = {40};
    Host::Call("ui.hud", "Add", forty);
    EXPECT_EQ(lua.Eval("ui.hud.y, x, ui._M == ui, shop"), "42, nil, true, shop");
    // `late` comes from the manifest listed after one that does not exist, and stays unknown.
    // `old` is an existing table, accepted as it is and given no _M. `taken` holds a number, which
    // leaves no place for taken.x.
    EXPECT_EQ(lua.Eval("game.Load('late'), game.Load('old'), old._M, game.Load('taken.x')"), "false, true, nil, false");
    // The refusal stands even after the name has become free.
    lua.Run("taken = nil assert(not game.Load('taken.x'))");
    EXPECT_EQ(Host::FindAddon("ui.hud")->m_Index, 2);
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(Addons, FailingFilesAndCallsAreLoggedAndTheRestGoesOn) {
    Start({
        {"src/module", R"({"lua_core": {"files": ["lua/src/gone", "lua/src/typo", "lua/src/dir/bad", "ok"]}})"},
        {"src/typo", "= ="},
        {"src/dir/bad", "function Fail() error('later') end error('boom')"},
    });
    EXPECT_THAT(log.TakeErrors(),
                IsSupersetOf<Matcher<std::string>>(
                    {"AssetBundleManager.ABLoadRaw : failed open file lua/src/gone",
                     "[LuaToAdodnMgr] failed load file lua/src/gone in module lua_core",
                     StartsWith("LuaToAddonMgr.LoadBuffer : failed load file typo.bytes, err :\n"),
                     StartsWith("[LuaToAdodnMgr] failed call file lua/src/dir/bad in module lua_core, err :\n"
                                "[string \"dir/bad.bytes\"]:1: boom"),
                     "[LuaToAdodnMgr] failed load file ok in module lua_core"}));

    // Fail was defined before boom ended its file, so it can still be called. `print` is a global,
    // not a member of lua_core, and is refused.
    Host::Call("lua_core", "Fail");
    Host::Call("lua_core", "print");
    Host::Call("nobody", "Fail");
    Host::Call("lua_core", "Fail", std::vector<LuaValue>(LUAI_MAXCSTACK));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(StartsWith("failed call lua function : "), HasSubstr("later")),
                                              "Call check : bad function print in module lua_core",
                                              "Call check : failed get module nobody",
                                              StartsWith("failed call lua function with exception : ")));
}

TEST_F(Addons, MayLoadEachOther) {
    Start({
        {"src/module", R"({"lua_core": {"files": ["lua/src/a"]}, "other": {"files": ["lua/src/b"]}})"},
        {"src/a", "runs = (runs or 0) + 1 assert(game.Load('other'))"},
        {"src/b", "assert(game.Load('lua_core') and game.Load('other'))"},
    });
    // b asks for lua_core while a is still running. The module has to count as loaded by then, or
    // a would run again and the two would call each other without end.
    EXPECT_EQ(lua.Eval("lua_core.runs"), "1");
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(Addons, DamagedManifestsFailWithOneLine) {
    const test::FileList damaged = {
        {"ring", R"(["lua/ring"])"}, {"scalar", "7"},          {"text", "{"},
        {"element", "[7]"},          {"entry", R"({"a": 7})"}, {"files", R"({"a": {"files": [7]}})"},
    };
    // None of these is src/module, so this start finds no core module. Taking its errors leaves
    // the log empty for the loop.
    Start(damaged);
    EXPECT_THAT(log.TakeErrors(), Contains("failed load lua_core"));
    for (const auto& [name, text] : damaged) {
        std::vector<LuaToAddon::AddonMetaData> list;
        EXPECT_FALSE(LuaToAddon::LoadModule(list, nullptr, "lua/" + name));
        EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("bad addon json file lua/" + name + " : ")));
    }
}

TEST_F(Addons, InitRunsOnceAndAgainAfterAnUnload) {
    Start({{"src/module", R"({"lua_core": {"files": ["lua/src/a"]}})"}, {"src/a", "_G.runs = (runs or 0) + 1"}});
    Host::Init();
    // Unload removes the addon's table but keeps the Lua state: the global `runs` survives and
    // reaches 2.
    Host::Unload();
    EXPECT_EQ(lua.Eval("runs, lua_core"), "1, nil");
    Host::Init();
    EXPECT_EQ(lua.Eval("runs, type(lua_core)"), "2, table");
}

TEST_F(Addons, TheWatcherReloadsAChangedReplacementAfterTwoSeconds) {
    const std::string folder = Application::persistentDataPath + "/res/lua/src";
    Files::MakeFolder(folder);
    Start({{"src/module", R"({"lua_core": {"files": ["lua/src/a"]}})"}, {"src/a", "version = 1"}});
    const auto watch = [](int halfSeconds) {
        for (int i = 0; i < halfSeconds; ++i) {
            Clock::Advance(std::chrono::milliseconds(500));
            LuaToLoadAddon::Tick();
        }
    };
    watch(4);
    // The replacement runs in the existing table: 1 + 1 = 2. A second reload would show 3.
    Files::Replace(folder + "/a.bytes", "version = version + 1");
    // The clock is moved by hand, so the file gets its time from the same clock.
    Files::SetWriteTime(folder + "/a.bytes", Clock::UtcNow());
    watch(4);
    EXPECT_THAT(log.TakeNotes(), Contains("Addon [lua_core] is modified. wait 2 seconds.").Times(1));
    EXPECT_EQ(lua.Eval("lua_core.version"), "1");
    watch(12);
    EXPECT_EQ(lua.Eval("lua_core.version"), "2");
}

TEST_F(Addons, ATracebackHasAtMostNineLines) {
    // The appended empty string keeps the recursion from being a tail call, which would take its
    // levels off the stack. Nine lines have eight breaks.
    lua.Run(R"(local function Dive(n) return (n == 0 and game.Traceback() or Dive(n - 1)) .. "" end
               local _, breaks = Dive(12):gsub("\n", "")
               assert(breaks == 8 and Dive(0):find("    =test(1) : Dive local Lua", 1, true) == 1, Dive(0)))");
}

TEST(LuaHostStart, IsRefusedInBrowseMode) {
    // No fixture here, because its Lua host would bring the state that this test wants absent.
    Host::mBrowseMode = true;
    AppRoot::component = GameObject::Create("App").AddComponent<GameMod::GlobalTimer>();
    Host::Init();
    Host::Call("appload", "Load");
    test::RunFrames(2);
    EXPECT_EQ(Host::m_L, nullptr);
}

}  // namespace
}  // namespace veldrane
