/*
 * Creates LuaCSFrame objects from a template, sends them events and checks what their Lua side was
 * told and when. Each frame's script notes its calls in the global list `calls`, which TakeCalls
 * empties and returns as one text. OnLoad subscribes a frame to PING, so Ping shows which frames
 * still listen and in what order. Root canvas and camera are static members of K2UI2DParent, so
 * the fixture sets them anew. The last two tests deal with the K2UITools helpers and need no Lua.
 */
#include "luahost/frames/LuaCSFrame.h"
#include "luahost/scene/K2UIPrefs.h"
#include "luahost/scene/K2UITools.h"
#include "platform/render/Screen.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/UiRoot.h"
#include "platform/widgets/controls/EventCamera.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"
#include "support/TestContent.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;
using namespace testing;
using Frames = K2UI2DParent;

constexpr std::string_view kUiRoot = R"({"layer": "Wdgt", "components": {"UiRoot": {}},
    "children": [{"name": "Camera", "components": {"Camera": {"farClipPlane": 9}, "EventCamera": {}}}]})";

// Two of the four variables come to nothing: Title has a Label but no Slider, and U_skipped starts
// with a capital U. Popup is inactive, so a search for panels has to look at hidden children too.
constexpr std::string_view kFrame = R"({
    "components": {"Panel": {"depth": 3}, "LuaCSFrame": {"m_addon": "screen", "m_vars": [
        {"script": "FontString", "m_name": "u_title", "m_object": "Title"},
        {"script": "GameObject", "m_name": "u_popup", "m_object": "Popup"},
        {"script": "Slider", "m_name": "u_absent", "m_object": "Title"},
        {"script": "GameObject", "m_name": "U_skipped", "m_object": "Popup"}]}},
    "children": [{"name": "Title", "components": {"Label": {}}},
                 {"name": "Popup", "active": false, "components": {"Panel": {"depth": 7}}}]})";

// A frame runs its `react` on each event, and every call is noted in `calls`.
constexpr const char* kScreen = R"(
    function OnLoad(self) game.Listen("PING", self.Component) end
    function OnEvent(self, ...)
        table.insert(calls, self.id .. ":" .. table.concat({...}, " "))
        if self.react then self.react() end
    end
    function OnDestroy(self) table.insert(calls, self.id .. ":gone") end)";

constexpr LuaBinding kGame[] = {
    {"Listen", Bound<Frames::BindEventAndFrame>},
    {"Ignore", Bound<Frames::RemoveEventAndFrame>},
    {"DestroyFrame", Bound<Frames::DestroyCSFrame>},
    {"DestroyNow", Bound<DestroyNow>},
    {"Clear", Bound<Frames::Clear>},
    {"Raise", [](lua_State*) { return Frames::CallOnEvent(Get<std::string_view>(1)), 0; }},
};

class FrameTest : public Test {
protected:
    FrameTest() {
        test::TestContent()
            .Raw("lua/src/module", R"({"lua_core": {}, "screen": {"files": ["lua/src/screen"]}})")
            .Raw("lua/src/screen", kScreen)
            .Start();
        LuaToAddonMgr::LoadCoreModule();
        lua.Run("calls = {} Qgui = {}");
        Frames::ParentCanvas = test::Spawn(kUiRoot);
        Frames::WdgtCamera = Frames::ParentCanvas->GetComponentInChildren<EventCamera>();
    }
    void TearDown() override {
        EXPECT_EQ(lua_gettop(lua.L()), 0);
        EXPECT_THAT(log.TakeErrors(), IsEmpty());
    }

    // Its self table is `Qgui[name]`.
    LuaCSFrame& Create(const std::string& name) {
        LuaCSFrame& frame = *Frames::GetOrCreateFrame(name, original.Get());
        frame.PushSelf();
        lua_setglobal(lua.L(), "made");
        // The id is set after creation, so OnLoad cannot use it. `made` goes on holding the newest
        // frame's table.
        lua.Run(fmt::format("made.id = '{0}' Qgui.{0} = made", name));
        return frame;
    }
    std::string TakeCalls() {
        // Lua works out both right-hand sides before it assigns, so the old list is joined and
        // then replaced by an empty one.
        lua.Run("taken, calls = table.concat(calls, ', '), {}");
        return lua.Eval("taken");
    }
    std::string Ping() {
        Frames::CallOnEvent("PING");
        return TakeCalls();
    }

    test::LogCapture log;
    test::LuaHost lua{{[](lua_State*) { RegisterModule("game", kGame); }}};
    AssetRef<GameObject> original = LoadTemplate("Frame", kFrame);
};

TEST_F(FrameTest, ANewFrameIsBoundAndHidden) {
    LuaCSFrame& frame = Create("A");
    EXPECT_EQ(lua.Eval("made.gameObject, made.Component, made.u_title, made.u_popup, made.u_absent, made.U_skipped"),
              "A (Gmx.GameObject), A (LuaCSFrame), Title (Label), Popup (Gmx.GameObject), nil, nil");
    EXPECT_TRUE(frame.BeCreate && frame.BACKGROUND());
    EXPECT_EQ(frame.GetTransform().LocalPosition(), Vec3(0, 0, 6400));

    frame.BringToFront();
    // An existing name needs no template, hence the nullptr, and the second request clears
    // BeCreate.
    EXPECT_EQ(Frames::GetOrCreateFrame("A", nullptr), &frame);
    EXPECT_FALSE(frame.BeCreate || frame.BACKGROUND());

    Frames::WdgtCamera = nullptr;
    EXPECT_THROW(frame.BringToBack(), ClientException);
}

TEST_F(FrameTest, StrataAndLevelMoveEveryPanel) {
    LuaCSFrame& frame = Create("A");
    frame.SetFrameStrata(500);
    frame.SetFrameLevel(20);
    // Strata, level and the template's own depth add up: 500 + 20 + 3 here, and 500 + 20 + 7 for
    // the hidden popup.
    EXPECT_EQ(frame.GetComponent<Panel>()->Depth(), 523);
    EXPECT_EQ(K2UIPrefs::FindComponent<Panel>(frame.GetGameObject(), "Popup")->Depth(), 527);
    Frames::DestroyCSFrame("A");
    EXPECT_EQ(frame.GetFrameStrata(), 1);
    EXPECT_EQ(Create("B").GetFrameStrata(), 0);
}

TEST_F(FrameTest, EventsReachSubscribersInOrderWhateverOneOfThemDoes) {
    for (const char* name : {"A", "B", "C"}) Create(name);
    Frames::CallOnEvent("PING", 7, "x", WdgtFrameStrata::LOW);
    EXPECT_EQ(TakeCalls(), "A:PING 7 x LOW, B:PING 7 x LOW, C:PING 7 x LOW");

    // A second subscription of A changes nothing: A is called once and stays first. Its error is
    // logged, and B and C still get the event.
    lua.Run("game.Listen('PING', Qgui.A.Component) Qgui.A.react = function() error('boom') end");
    EXPECT_EQ(Ping(), "A:PING, B:PING, C:PING");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("failed call lua function : ")));

    // B is removed before its turn and is skipped in this same run.
    lua.Run(
        "Qgui.A.react = function() game.Ignore('PING', Qgui.A.Component) game.Ignore('PING', Qgui.B.Component) end");
    EXPECT_EQ(Ping(), "A:PING, C:PING");

    // B joins PING while it is being sent and gets no call in this run, but the nested PONG
    // reaches it at once.
    lua.Run(R"(game.Listen("PONG", Qgui.B.Component)
               Qgui.C.react = function() game.Listen("PING", Qgui.B.Component) game.Raise("PONG") end)");
    EXPECT_EQ(Ping(), "C:PING, B:PONG");

    // C destroys itself and clears the subscriptions inside its own handler. B, listening again,
    // gets nothing.
    lua.Run("Qgui.C.react = function() game.DestroyNow(Qgui.C.gameObject) game.Clear() end");
    EXPECT_EQ(Ping(), "C:PING, C:gone");
}

TEST_F(FrameTest, EndlessEventsEndInALoggedError) {
    Create("A");
    lua.Run("made.react = function() game.Raise('PING') end");
    Ping();
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("stack overflow")));
}

TEST_F(FrameTest, AFrameDestroyedByAnyRouteLeavesNothingBehind) {
    Destroy(&Create("A").GetGameObject());
    // The weak table does not keep the frame's table alive; `made` would, so it is cleared. After
    // the collection an empty entry proves that no other reference is left.
    lua.Run("watch = setmetatable({made}, {__mode = 'v'}) made = nil");
    test::RunFrames();
    EXPECT_EQ(Ping(), "A:gone");
    EXPECT_EQ(Frames::GetLuaCSFrame("A"), nullptr);
    lua.Run("collectgarbage() assert(Qgui.A == nil and watch[1] == nil)");
}

TEST_F(FrameTest, ANameCanBeTakenAgainInTheFrameOfItsDestruction) {
    Create("A");
    // The old A still awaits its end when the new one is registered. Its OnDestroy runs later and
    // must not remove what now belongs to the second.
    Frames::DestroyCSFrame("A");
    const LuaCSFrame& second = Create("A");
    test::RunFrames();
    EXPECT_EQ(Ping(), "A:gone, A:PING");
    EXPECT_EQ(Frames::GetLuaCSFrame("A"), &second);
    EXPECT_EQ(lua.Eval("Qgui.A == made"), "true");
}

TEST_F(FrameTest, TheCollectorTakesOneHiddenFrameARunAfterSixteenSeconds) {
    int now = 100;
    Frames::getCurTime = [&now] { return now; };
    const auto collectAt = [&](int time) {
        now = time;
        Frames::gc();
        test::RunFrames();
        return TakeCalls();
    };
    // Brought to the front, this frame outlasts even the run at 9999. The others are 15 seconds
    // old at 115 and stay; at 116 they are due, and each run takes one, A first.
    Create("Shown").BringToFront();
    Create("A");
    Create("B");
    EXPECT_EQ(collectAt(115), "");
    EXPECT_EQ(collectAt(116), "A:gone");
    EXPECT_EQ(collectAt(116), "B:gone");
    EXPECT_EQ(collectAt(9999), "");
}

TEST_F(FrameTest, BrokenTemplatesAreReported) {
    test::EngineLogCapture engineLog;
    const auto create = [](std::string_view frame) {
        const auto broken = LoadTemplate("Broken", fmt::format(R"({{"components": {{"LuaCSFrame": {}}}}})", frame));
        Frames::GetOrCreateFrame("X", broken.Get());
        Frames::DestroyCSFrame("X");
        test::RunFrames();
    };
    create(R"({"m_addon": "nobody"})");
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("failed init module [nobody] by [Broken]", "Failed OnDestroy module [nobody] by [X]"));
    create(R"({"m_addon": "lua_core", "m_vars": [{"script": "Slider", "m_name": "u_bar"}]})");
    EXPECT_THAT(engineLog.Take(), ElementsAre(HasSubstr("u_bar")));
    EXPECT_EQ(Frames::GetOrCreateFrame("Y", LoadTemplate("Plain", "{}").Get()), nullptr);
}

TEST_F(FrameTest, TabletsGetAShorterGrid) {
    PortraitMetrics metrics;
    Frames::onPortraitAdapted = [&metrics](const PortraitMetrics& adapted) { metrics = adapted; };
    Frames::AdaptWdgtPortrait(*Frames::GetWdgtRoot());
    EXPECT_THAT(metrics, FieldsAre(8, 1, 1, 0.5625f, 640));
    // 768 / 1024 is 0.75, the fourth field. The adaptation is run again by hand to work with the
    // new size.
    Screen::SetSize(768, 1024);
    Frames::AdaptWdgtPortrait(*Frames::GetWdgtRoot());
    EXPECT_THAT(metrics, FieldsAre(6, 0.866f, 1, 0.75f, 640));
}

TEST(K2UITools, ShowingAnObjectWithNoActiveChildShowsThemAll) {
    // Showing the root finds A inactive and no active child, so A is switched on. Off lies one
    // level deeper and keeps its own state.
    GameObject& root = test::Spawn(R"({"active": false, "children": [{"name": "A", "active": false, "children": [
        {"name": "On"}, {"name": "Off", "active": false}]}]})");
    K2UITools::SetActive(root, true);
    EXPECT_TRUE(K2UITools::GetActive(K2UIPrefs::GO_FindCall_X(root, "A/On")));
    EXPECT_FALSE(K2UITools::GetActive(K2UIPrefs::GO_FindCall_X(root, "A/Off")));

    // The child count is checked with no frame in between, so the object has to leave its parent
    // at once.
    K2UITools::DestroyGameObject(root.GetTransform().Find("A"));
    EXPECT_EQ(root.GetTransform().ChildCount(), 0);
}

TEST(K2UITools, SavesLoadsAndDeletes) {
    test::EngineLogCapture engineLog;
    EXPECT_TRUE(K2UITools::Save("note", "text"));
    EXPECT_EQ(K2UITools::Load("note"), "text");
    // `note` already holds text and cannot also be the folder of `below`, so the save fails with
    // one logged line.
    EXPECT_FALSE(K2UITools::Save("note/below", "text"));
    EXPECT_THAT(engineLog.Take(), SizeIs(1));
    // Saving nothing deletes the entry.
    EXPECT_TRUE(K2UITools::Save("note", std::nullopt));
    EXPECT_EQ(K2UITools::Load("note"), std::nullopt);
}

}  // namespace
}  // namespace veldrane
