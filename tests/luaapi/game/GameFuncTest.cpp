#include "app/saves/Encrypt.h"
#include "app/scenes/GlueScreen.h"
#include "assets/AssetBundleUri.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "luahost/ticks/GlobalTimer.h"
#include "luahost/ticks/LuaGlobalEvent.h"
#include "platform/core/Files.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"
#include "support/TestContent.h"

namespace veldrane::GameMod {
namespace {

using namespace testing;
using Cases = std::initializer_list<std::pair<const char*, const char*>>;

class Varnok : public Test {
protected:
    Varnok() {
        test::TestContent()
            .Raw("lua/src/module", R"({"lua_core": {"files": []}, "extra": {"files": ["lua/src/extra"]}})")
            .Raw("lua/src/extra", "runs = (runs or 0) + 1")
            .Raw("lua/chunk", "g = 5 return 1, nil, 2")
            .Raw("lua/fails", "error('chunk failed', 0)")
            .Raw("defs", "#define A 3\nenum { B = 5, C };")
            .Raw("broken", "#define 1")
            .Raw("notes", "hello")
            .Template("gui/Badge", R"({"children": []})")
            .Texture("pictures/Package")
            .Start();
        LuaToAddonMgr::LoadCoreModule();
        lua.Set("box", box);
        log.TakeNotes();
    }
    void TearDown() override { EXPECT_EQ(lua_gettop(lua.L()), 0); }

    void Expect(Cases cases) {
        for (const auto& [source, expected] : cases) EXPECT_EQ(lua.Eval(source), expected) << source;
    }
    static std::string Root(const std::string& name) {
        return Orlin::AssetBundleUri::persistentDataPath() + "/" + name;
    }

    test::LogCapture log;
    test::LuaHost lua{{LuaToGameFunc::Register}};
    GameObject& box = GameObject::Create("Box");
};

TEST_F(Varnok, TextFilesLiveUnderTheRootUnlessTheFlagSaysPath) {
    lua.Set("full", Root("full/x.txt"));
    lua.Set("made", Root("v/w/f.txt"));
    Expect({
        {"Varnok.SaveDataText('a/b/c.txt', 'x'), Varnok.LoadDataText('a/b/c.txt')", "true, x"},
        {"Varnok.IsFileExists('a/b/c.txt'), Varnok.IsDir('a/b'), Varnok.IsDir('a/b/c.txt'), Varnok.IsFileExists('')",
         "true, true, false, false"},
        {"Varnok.SaveDataText(full, 12.5, true), Varnok.LoadDataText(full, true), Varnok.LoadDataText(full)",
         "true, 12.5, false"},
        {R"(Varnok.SaveDataText('bytes', '\0\255a'), Varnok.LoadDataText('bytes'):byte(1, -1))", "true, 0, 255, 97"},
        {"Varnok.DeleteFile('bytes'), Varnok.DeleteFile('bytes'), Varnok.DeleteFile(full, true)", "true, false, true"},
        {"Varnok.VerifyFileDir(made), Varnok.IsDir('v/w'), Varnok.VerifyDir(''), Varnok.VerifyFileDir()",
         "true, true, false, false"},
    });
    EXPECT_EQ(Files::Read(Root("a/b/c.txt")), "x");
    EXPECT_FALSE(Files::Exists(Root("bytes")));
}

TEST_F(Varnok, BadFileArgumentsRaiseTheirOwnTexts) {
    Files::MakeFolder(Root("folder"));
    Expect({
        {"Varnok.SaveDataText('', 'x')", "error: bad file name"},
        {"Varnok.SaveDataText(nil, 'x')", "error: bad file name"},
        {"Varnok.SaveDataText('f', {})", "error: param is not a text"},
        {"Varnok.SaveEncryptDataText('f')", "error: param is not a text"},
        {"Varnok.LoadDataText()", "error: bad file name "},
        {"Varnok.LoadEncryptDataText('')", "error: bad file name"},
        {"Varnok.DeleteFile()", "error: bad file name"},
        {"Varnok.DeleteFileByType('', '.tmp')", "error: bad directory name"},
        {"Varnok.DeleteFileByType('cache')", "error: bad file type"},
        {"Varnok.Game_iOSSaveImg2Photo('')", "error: bad file name "},
        {"Varnok.Game_iOSSaveImg2Photo('no/such/picture.png')", "false"},
    });
    EXPECT_THAT(lua.Eval("Varnok.SaveDataText('folder', 'x')"), StartsWith("error: fail save file " + Root("folder")));
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(Varnok, EncipheredTextsAreAKeyByteAndTheScrambledBytes) {
    Expect({
        {"Varnok.SaveEncryptDataText('e', ''), Varnok.LoadEncryptDataText('e')", "true, false"},
        {"Varnok.Game_EncryptString('') == '\\0'", "true"},
        {"Varnok.LoadEncryptDataText('none')", "false"},
    });
    EXPECT_EQ(Files::Read(Root("e")), "");

    // Every key byte that may be drawn keeps the layout.
    lua.Run(R"(for i = 1, 64 do
                   assert(Varnok.SaveEncryptDataText('e', 'héllo', true))
                   assert(#Varnok.LoadDataText('e') == 7 and Varnok.LoadEncryptDataText('e') == 'héllo')
                   assert(#Varnok.Game_EncryptString('héllo') == 7)
               end)");
    EXPECT_EQ(Orlin::Encrypt::DecryptString(Files::Read(Root("e"))), "héllo");
    lua.Set("path", Root("e"));
    Expect({{"Varnok.LoadEncryptDataText(path, true)", "héllo"}});
    EXPECT_THAT(lua.Eval("Varnok.Game_EncryptString(nil)"), StartsWith("error: [SafeCall]"));
}

TEST_F(Varnok, DeleteFileByTypeTakesOnlyTheFolderItselfAndTheExactEnding) {
    for (const char* name : {"cache/a.tmp", "cache/sub/b.tmp", "cache/a.TMP", "cache/keep.txt"}) {
        Files::MakeFolder(Root(name).substr(0, Root(name).rfind('/')));
        Files::Replace(Root(name), "x");
    }
    Expect({{"Varnok.DeleteFileByType('cache', '.tmp'), Varnok.DeleteFileByType('fresh', '.tmp')", "true, true"}});
    EXPECT_FALSE(Files::Exists(Root("cache/a.tmp")));
    for (const char* kept : {"cache/sub/b.tmp", "cache/a.TMP", "cache/keep.txt"})
        EXPECT_TRUE(Files::Exists(Root(kept)));
    EXPECT_TRUE(Files::FolderExists(Root("fresh")));
    EXPECT_THAT(log.TakeNotes(), ElementsAre("DeleteFileByType:" + Root("cache/a.tmp")));
}

TEST_F(Varnok, ProtectedCallsGiveTheOutcomeFirst) {
    Expect({
        {"Varnok.PCall(function(a, b) return a + b, nil, 'x' end, 1, 2)", "true, 3, nil, x"},
        {"select('#', Varnok.PCall(function() end))", "1"},
        {"Varnok.PCall(error, {}, 0) == false", "true"},
    });
    EXPECT_THAT(lua.Eval("Varnok.PCall(error, 'boom', 0)"), StartsWith("false, boom"));
    EXPECT_THAT(lua.Eval("Varnok.PCall()"), StartsWith("false, attempt to call"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("[PCall] failed : ", StartsWith("[PCall] failed : boom"),
                                              StartsWith("[PCall] failed : attempt to call")));
}

TEST_F(Varnok, PackagedChunksRunInTheirOwnEnvironmentWhenGivenOne) {
    Expect({
        {"Varnok.PCallLuaFile('lua/chunk')", "1, nil, 2"},
        {"g", "5"},
        {"select('#', Varnok.PCallLuaFile('lua/none')), select('#', Varnok.PCallLuaFile('lua/fails'))", "0, 0"},
    });
    lua.Run("g = nil env = {} Varnok.PCallLuaFile('lua/chunk', 'unread', env)");
    Expect({{"env.g, g", "5, nil"}});
    EXPECT_THAT(
        log.TakeErrors(),
        ElementsAre(HasSubstr("lua/none"), StartsWith("[CallLuaFile] failed call file lua/fails, err chunk failed")));
}

TEST_F(Varnok, AddonsLoadOnceAndRetryIntoTheirTable) {
    Expect({
        {"Varnok.AddonLoadCallback(function(name) loaded = (loaded or '') .. name end)", ""},
        {"Varnok.LoadModule('extra'), Varnok.LoadModule('extra'), extra.runs, loaded", "true, true, 1, extra"},
        {"Varnok.AddonLoadRetry('extra'), extra.runs, loaded", "true, 2, extraextra"},
        {"Varnok.AddonLoadRetry('unknown'), Varnok.LoadModule('unknown'), Varnok.LoadModule()", "false, false, false"},
        {"Varnok.AddonLoadCallback(nil), Varnok.AddonLoadRetry('extra'), loaded", "nil, true, extraextra"},
        {"Varnok.AddonLoadCallback(5)", "error: Converter : bad function"},
    });
}

TEST_F(Varnok, CheckIsTheClientsTruth) {
    Expect(
        {{"Varnok.Check(0), Varnok.Check(''), Varnok.Check({}), Varnok.Check(nil), Varnok.Check(), "
          "Varnok.Check(false), Varnok.Check(true), Varnok.Check(-1), Varnok.Check(box)",
          "false, true, true, false, false, false, true, true, true"}});
    DestroyNow(&box);
    Expect({{"Varnok.Check(box)", "false"}});
}

TEST_F(Varnok, CollectorSettingsAreClamped) {
    Expect(
        {{"Varnok.LuaGcSet('trigger', 50), Varnok.LuaGcSet('step', 10000), Varnok.LuaGcSet('log', 7), "
          "Varnok.LuaGcSet('other', 3), Varnok.LuaGcSet(nil, 3), Varnok.LuaGcSet('trigger', 0/0)",
          "100, 4096, 7, 3, nil, 100"}});
    const GlobalTimer& timer = *GlobalTimer::instance;
    EXPECT_EQ(timer.luaGCTrigger, 100);
    EXPECT_EQ(timer.luaGCStep, 4096);
    EXPECT_TRUE(timer.luaGCLogEnable);
}

TEST_F(Varnok, TimerQueuesBelongToSceneObjects) {
    lua.Set("transform", box.GetTransform());
    lua.Set("array", std::vector<int>{1});
    Expect({
        {"Varnok._Internal_GetTimerQueue(box) == Varnok._Internal_GetTimerQueue(transform)", "true"},
        {"select('#', Varnok._Internal_GetTimerQueue(nil)), select('#', Varnok._Internal_GetTimerQueue({}))", "0, 0"},
        {"select('#', Varnok._Internal_GetTimerQueue(array))", "0"},
        {"Varnok._Internal_CreateTimer(nil, 'x', 0)", "error: bad timer update function"},
        {"Varnok._Internal_CreateTimer()", "error: bad timer update function"},
        {"Varnok._Internal_CreateTimer(function() ticks = (ticks or 0) + 1 return ticks < 2 end, 'x', 0)", ""},
    });
    EXPECT_THAT(log.TakeErrors(), ElementsAre("timer queue self pointer is null", "timer queue self pointer is null",
                                              StartsWith("timer queue self pointer is bad type : ")));
    test::RunFrames(4);
    Expect({{"ticks", "2"}});
}

TEST_F(Varnok, ReplacedEventHandlersAreReleased) {
    lua.Run(R"(held = setmetatable({}, {__mode = 'v'})
               local first = function() end
               held[1] = first
               Varnok._Internal_InsertEvent(3, first))");
    EXPECT_EQ(LuaGlobalEvent::m_luaHandlers.size(), 1u);
    lua.Run("Varnok._Internal_InsertEvent(3, function() end) collectgarbage()");
    Expect({{"held[1]", "nil"}});
    lua.Run("Varnok._Internal_InsertEvent(3, nil)");
    EXPECT_TRUE(LuaGlobalEvent::m_luaHandlers.empty());
}

TEST_F(Varnok, LogLinesFormatTheirValues) {
    lua.Run(R"(Varnok.Log('{0}-{1}', nil, true)
               Varnok.LogNote()
               Varnok.LogNote(nil)
               Varnok.LogWarning('{0}|{1}', 1.5, setmetatable({}, {__tostring = function()
                   Varnok.Log('inner')
                   return 'outer'
               end}))
               Varnok.LogError('{0} stays'))");
    EXPECT_THAT(log.TakeNotes(), ElementsAre("[LUA](nil)-True", "[LUA]", "[LUA]", "[LUA]inner"));
    EXPECT_THAT(log.TakeWarnings(), ElementsAre("[LUA]1.5|outer"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("[LUA]{0} stays"));

    lua.Run("Varnok.LogPerf('work', function() worked = true end) Varnok.LogPerf('bad', error)");
    Expect({{"worked", "true"}});
    EXPECT_THAT(log.TakeNotes(), ElementsAre(StartsWith("Perf [work] : "), StartsWith("Perf [bad] : ")));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("failed call lua function : ")));
}

TEST_F(Varnok, ALogLineThatRepeatsALongValueIsCut) {
    lua.Run("Varnok.LogWarning(string.rep('{0}', 20000), string.rep('x', 100000))");
    const std::vector<std::string> lines = log.TakeWarnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0],
                AllOf(StartsWith("[LUA]xxx"), EndsWith("it is longer than 1048576 bytes]"), SizeIs(Lt(1100000u))));
}

TEST_F(Varnok, AssetsReachTheirCallbackBeforeTheCallReturns) {
    lua.Run(R"(Varnok.LoadAsset('gui/Badge', function(t) badge = t end)
               Varnok.LoadAsset('notes', function(t) notes = t end, 'txt')
               Varnok.LoadAsset('none', function(t) none = true end))");
    Expect({
        {"Varnok.Check(badge), notes, none", "true, hello, nil"},
        {"Varnok.LoadAsset('gui/Badge')", "error: invalid arguments to method: LoadAsset"},
        {"Varnok.LoadAsset({}, print)", "error: invalid arguments to method: LoadAsset"},
        {"Varnok.CacheAsset('none'), Varnok.Check(Varnok.CacheAsset('gui/Badge'))", "nil, true"},
    });
    EXPECT_THAT(lua.Eval("Varnok.LoadAsset('gui/Badge', function() error('inside', 0) end)"),
                AllOf(StartsWith("error: [SafeCall]"), HasSubstr("inside")));
}

TEST_F(Varnok, UnloadingDestroysOnlyPicturesMadeOfPackageBytes) {
    lua.Run(R"(picture = Varnok.CacheAsset('pictures/Package') badge = Varnok.CacheAsset('gui/Badge')
               assert(Varnok.Check(picture) and Varnok.Check(badge))
               Varnok.UnloadAsset('pictures/Package') Varnok.UnloadAsset('gui/Badge')
               Varnok.UnloadAsset('') Varnok.UnloadAsset('none'))");
    test::RunFrames();
    Expect({{"Varnok.Check(picture), Varnok.Check(badge)", "false, true"}});
}

TEST_F(Varnok, ConstantsOfAHeaderFillATable) {
    lua.Run("defs = {}");
    Expect({
        {"Varnok.LoadXCode(defs, 'defs'), defs.A, defs.B, defs.C", "true, 3, 5, 6"},
        {"Varnok.LoadXCode(5, 'defs'), Varnok.LoadXCode({}, 'none'), Varnok.LoadXCode({})", "false, false, false"},
    });
    EXPECT_THAT(lua.Eval("Varnok.LoadXCode({}, 'broken')"), StartsWith("error: [SafeCall]"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("missing token."));
}

TEST_F(Varnok, DigestsAndDeviceFacts) {
    Expect({
        {"Varnok.GetPwdMD5(''), Varnok.GetPwdMD5('abc')",
         "d41d8cd98f00b204e9800998ecf8427e, 900150983cd24fb0d6963f7d28e17f72"},
        {"Varnok.IsIOS(), type(Varnok.GetDeviceID()), type(Varnok.GetPerfTick())", "0, string, number"},
        {"Varnok.GetTickCount() >= 0, Varnok.GetUpdateTickCount()", "true, 0"},
    });
    test::RunFrames(2);
    Expect({{"Varnok.GetUpdateTickCount()", "2"}});
    EXPECT_THAT(lua.Eval("Varnok.GetPwdMD5(nil)"), StartsWith("error: [SafeCall]"));
}

TEST_F(Varnok, SceneLoadsTakeTheGlueConfigurationFirst) {
    GlueScreen::glue_conf_s = 5;
    Expect({
        {"Varnok.LoadScene('nowhere', false)", ""},
        {"Varnok.SceneLoad_IsLoading(), Varnok.SceneLoad_GetProgress()", "false, 0"},
    });
    EXPECT_EQ(GlueScreen::glue_conf_s, 5);
    lua.Run("Varnok.LoadScene('nowhere', true, 11000)");
    EXPECT_EQ(GlueScreen::glue_conf_s, 11000);
    lua.Run("Varnok.LoadScene('nowhere', true, '12')");
    EXPECT_EQ(GlueScreen::glue_conf_s, 12);
    log.TakeErrors();
}

TEST_F(Varnok, AFadeWithoutItsOverlayEndsAtOnce) {
    Expect({
        {"Varnok.CameraFade_StartAlphaFade(0, 1, 0, function() faded = true end), faded", "nil, true"},
        {"Varnok.CameraFade_StartAlphaFade(0, 1, 0)", ""},
        {"Varnok.CameraFade_StartAlphaFade(0, 1, 0, 5)", "error: Converter : bad function"},
        {"Varnok.CameraFade_StartAlphaFade(0, 1, 0, error)", ""},
    });
    EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("[PCall error]")));
}

// Every function, with every kind of bad argument, returns or raises a Lua error. Left out: what would leave the
// sandbox (paths used as given, the network, the debug link) and the start-up's pools; a name never comes with a true
// full-path flag.
TEST_F(Varnok, EveryFunctionSurvivesAnyArguments) {
    GameObject& gone = GameObject::Create("Gone");
    lua.Set("gone", gone);
    lua.Set("array", std::vector<int>{1});
    DestroyNow(&gone);
    lua.Run(R"(
        local skipped = { VerifyDir = true, VerifyFileDir = true, GMLoad = true, NetWWWRequest = true,
                          NetGetPing = true, PoolManager_LoadData = true, OpenUrl = true }
        local huge, nan = 1e308, 0 / 0
        local function list(...) return { n = select("#", ...), ... } end
        local argumentLists = {
            list(), list(nil), list(nil, nil, nil, nil), list({}), list(huge, -huge, nan), list(nan, nan, nan, nan),
            list(-1, -1, -1), list("x", "", false, "\0"), list(gone, gone), list(box, array), list(true, {}, nan),
            list(print, print, print, print), list("gui/Badge", 5), list("trigger", nan),
        }
        calls = 0
        for name, fn in pairs(Varnok) do
            if type(fn) == "function" and not skipped[name] then
                for _, arguments in ipairs(argumentLists) do
                    pcall(fn, unpack(arguments, 1, arguments.n))
                    calls = calls + 1
                end
            end
        end)");
    EXPECT_GT(std::stoi(lua.Eval("calls")), 60 * 14);
    test::RunFrames(30);
    log.TakeErrors();
}

}  // namespace
}  // namespace veldrane::GameMod
