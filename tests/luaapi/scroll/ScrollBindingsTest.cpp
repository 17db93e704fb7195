/*
 * Builds a scrolling list and a pager, and checks their Lua bindings from both sides: what a
 * script gets back, and what changes in the engine objects. SetUp leaves Lua globals for the two
 * views, their contents and a settings node without content, and the tests work through these.
 * Callbacks made by note() append a line to the Lua table calls, which Calls() reads back. The
 * functions held() and released() show whether a replaced callback can be collected. The last test
 * calls library entries straight from the metatables with unfit values.
 */
#include "luaapi/objects/ObjectScene.h"
#include "luaapi/scroll/LuaToScroll.h"
#include "ui/scroll/K7UIScrollEndless.h"
#include "ui/scroll/K7UIScrollObjects.h"
#include "ui/scroll/K7UIScrollView.h"

#include <fmt/ranges.h>

namespace veldrane::test {
namespace {

// A list of ten rows of 100 in a view of 400, a pager of three cards, and settings that name no content.
class ScrollBindingsTest : public ObjectScene {
protected:
    // Passing a list replaces the default of the base class, so the object library has to be named
    // again. Without it the scripts would have no GO_Find.
    ScrollBindingsTest() : ObjectScene({LuaToGameObject::Register, LuaToScroll::Register}) {}

    void SetUp() override {
        // The card template comes before the scene, because the pager names it as its PrefabSurf.
        mContent.Template("Card", fmt::format(R"({{"components": {{"Widget": {{}}, "ScrollSurface": {{}}}},
                                                  "children": [{{"name": "Face", "components": {{{}}}}}]}})",
                                              Box(90, 90, "#ff0000")));
        std::vector<std::string> rows;
        for (int i = 0; i < 10; ++i)
            rows.push_back(fmt::format(R"({{"name": "{}", "components": {{{}}}}})", i,
                                       Box(300, 100, i % 2 ? "#00ff00" : "#ff0000")));
        // The doubled braces are format escapes and reach the scene as single ones; the lone pair
        // takes the ten rows. Each tabGo is the path from the root to the content that the
        // ScrollView module looks up, so renaming a node means changing its path too.
        BuildScene(fmt::format(R"(
            {{"name": "View", "components": {{
                "Panel": {{"clipping": "Soft", "clipRegion": [0, 0, 400, 400], "clipSoftness": [0, 0]}},
                "K7UIScrollView": {{"scale": [0, 1, 0]}}, "K7SVSettings": {{"tabGo": "View/List"}}}},
              "children": [
                {{"name": "Drag", "components": {{"BoxCollider": {{"size": [400, 400, 0]}}, "K7UIDragScrollView": {{}}}}}},
                {{"name": "List", "position": [0, 150], "components": {{"K7UIScrollObjects": {{}}}},
                  "children": [{}]}}]}},
            {{"name": "Pages", "position": [0, 2000], "components": {{
                "Panel": {{"clipping": "Soft", "clipRegion": [0, 0, 400, 400], "clipSoftness": [0, 0]}},
                "K7UIScrollView": {{"scale": [1, 0, 0]}}, "K7SVSettings": {{"tabGo": "Pages/Pager"}}}},
              "children": [{{"name": "Pager", "position": [-150, 0], "components": {{"K7UIScrollEndless": {{
                  "PrefabSurf": "Card", "spacing": 100, "SURFACE_NUM": 3}}}}}}]}},
            {{"name": "Unset", "components": {{"K7SVSettings": {{}}}}}})",
                               fmt::join(rows, ",")));
        TrackFunctions();
        // These names are globals on purpose, since later scripts of the tests use them. A
        // function from note(text) joins its text and its arguments with spaces, so note("page")
        // called with 2 records "page 2".
        lua.Run(R"(view, pages, unset = ui:GO_Find("View"), ui:GO_Find("Pages"), ui:GO_Find("Unset")
                   list, pager = ScrollView.GetScrollObjects(view), ScrollView.GetScrollEndless(pages)
                   calls = {}
                   function note(text) return function(...) calls[#calls + 1] = table.concat({text, ...}, " ") end end
                   list:Init(); list:RepositionNow(); pager:Init(); pager:SetCapacity(3))");
        // The set-up calls get two frames to take effect before a test looks at positions or
        // slots.
        RunFrames(2);
    }

    std::string Calls() { return lua.Eval("table.concat(calls, ', ')"); }
    K7UIScrollView& View() const { return Get<K7UIScrollView>("View"); }
    Transform& List() const { return Node("View/List"); }
    K7UIScrollEndless& Pager() const { return Get<K7UIScrollEndless>("Pages/Pager"); }
};

// Lookups that find nothing give nil instead of an error, whether the view has the other kind of
// content, the settings name none, or the argument is a plain table. Two lookups of the same list
// give Lua values that do not compare equal, so scripts can't use == to recognise one.
TEST_F(ScrollBindingsTest, TheViewModuleFindsAndSetsUpContent) {
    Expect({
        {"list ~= nil, pager ~= nil, ScrollView.GetScrollEndless(view), ScrollView.GetScrollObjects(pages)",
         "true, true, nil, nil"},
        {"ScrollView.GetScrollObjects(unset), ScrollView.GetScrollObjects(ui), ScrollView.GetScrollObjects({})",
         "nil, nil, nil"},
        {"ScrollView.GetScrollObjects(view:GO_Find('Drag')), ScrollView.GetScrollObjects(list) == list", "nil, false"},
        {"ScrollView.SetScrollWheelFactor(view, 2.5); ScrollView.SetScrollWheelFactor(ui, 9); return true", "true"},
        {"ScrollView.SetCardSpacing(pages, 150.7); ScrollView.SetCardSpacing(view, 1); "
         "ScrollView.SetCardSpacing(unset, 1); return true",
         "true"},
    });
    // The later call with 9 went to the root, which has no scroll view, and left this value alone.
    EXPECT_EQ(View().scrollWheelFactor, 2.5f);
    // The spacing is a whole number: 150.7 loses its fraction and is not rounded up to 151.
    EXPECT_EQ(Pager().spacing, 150);
    // A node with settings but no content raises here, while the same node is quietly accepted by
    // SetCardSpacing.
    ExpectTrapped({"ScrollView.SetScrollWheelFactor(unset, 1)"});
}

// The within-bounds callback sets a flag instead of adding to calls, so the test does not depend
// on how often it runs during a drag.
TEST_F(ScrollBindingsTest, ListCallbacksFollowADragUntilCleared) {
    lua.Run(R"(list.OnDragWhenStarted = held(note("first"))
               list.OnDragWhenStarted = note("started")
               list.OnDragWhenFinished = note("finished")
               list.OnDragWithinBounds = function() moved = true end
               list.OnDragAfterRecycle = note("recycled"))");
    // Only the first callback went through held(), so this holds once the second assignment has
    // made the binding let go of it.
    EXPECT_EQ(lua.Eval("released()"), "true");
    // The list is 1000 long in a view of 400, which leaves 600 to scroll. This drag of 200 stays
    // inside that range, and the recycle callback adds nothing to calls.
    Drag(At(0, -150), At(0, 50));
    EXPECT_EQ(Calls(), "started, finished");
    EXPECT_EQ(lua.Eval("moved"), "true");

    lua.Run(R"(calls = {}; list.OnDragWhenStarted = nil; list.OnDragWhenFinished = function() error("boom") end)");
    Drag(At(0, -150), At(0, 50));
    // The extra time would let a repeated call of the failing callback show up as a second error;
    // exactly one is expected below.
    RunSeconds(2);
    EXPECT_EQ(Calls(), "");
    EXPECT_THAT(mLog.TakeErrors(), ElementsAre(HasSubstr("[PCall error]")));
}

TEST_F(ScrollBindingsTest, ListSettersCheckSelfAndValue) {
    // A property is a pair in the metatable, with the getter at 1 and the setter at 2, and the
    // setter takes the self, an unused second argument and the value. Calling it directly allows a
    // self that a normal assignment could never pass. The closing return makes Eval wrap the text
    // in a function.
    const auto setter = [](std::string_view name, std::string_view self) {
        return fmt::format("getmetatable(list).{}[2]({}, nil, print); return true", name, self);
    };
    for (const char* name : {"OnDragWithinBounds", "OnDragWhenFinished", "OnDragWhenStarted", "OnDragAfterRecycle"}) {
        EXPECT_EQ(Eval(setter(name, "{}")), fmt::format("error: invalid arguments to method: ScrollObjects.{}", name));
        EXPECT_EQ(Eval(setter(name, "list")), "true");
    }
    // The class test of the host throws for an engine object of another class.
    ExpectTrapped(
        {"return getmetatable(list).OnDragWhenStarted[2](pager, nil, print)", "return list.ConstrainOffset(view)"});
    // An assignment is a statement, so it needs the trailing return to be evaluated. The bad value
    // raises before that return is reached. The list is at rest in the last case, hence an offset
    // of zero.
    Expect({
        {"list.OnDragWhenStarted = 5; return true", "error: Converter : bad function"},
        {"list.ConstrainOffset(nil)", "error: invalid arguments to method: ScrollObjects.ConstraitOffset"},
        {"local v = list:ConstrainOffset(); return v.x, v.y, v.z", "0, 0, 0"},
    });
    // The first two pass an engine object of another class as self. The third has the right self,
    // but the ten rows have indices 0 to 9, so 10 is out of range.
    ExpectTrapped({"list.Init(ui)", "list.RestrainScroll(pager, 1)", "list:RestrainScroll(10)"});
}

// The list rests at y = 150, and 20 puts it 130 below that. The number 1 is truthy in Lua but does
// not count as true here: the list stays put at first and glides back over the next frames, hence
// the tolerance of 1. With true it is back before the call returns.
TEST_F(ScrollBindingsTest, OnlyTrueRestrictsAtOnce) {
    List().SetLocalPosition({0, 20, 0});
    lua.Run("list:SetRestrictBounds(1)");
    EXPECT_EQ(List().LocalPosition().y, 20);
    RunSeconds(2);
    EXPECT_NEAR(List().LocalPosition().y, 150, 1);

    List().SetLocalPosition({0, 20, 0});
    lua.Run("list:SetRestrictBounds(true)");
    EXPECT_EQ(List().LocalPosition().y, 150);

    // Row 3 lies three rows of 100 further on, so the list moves from 150 to 150 + 300 = 450.
    lua.Run("list:RestrainScroll(3)");
    EXPECT_EQ(List().LocalPosition().y, 450);
    lua.Run("list:ResetPosition()");
    EXPECT_EQ(List().LocalPosition().y, 150);
}

// Slots are counted from 0, unlike Lua tables, so index 3 of three slots is out of bounds; the
// message gives the index and then the length.
TEST_F(ScrollBindingsTest, ThePagerHandsOutItsSlotsAndReportsPages) {
    Expect({
        {"local tab = pager:GetTab(); return tab.Length, tab[0].GO_index, tab[1].GO_index, tab[2].GO_index, "
         "pager.GO_capa",
         "3, 0, 1, 2, 3"},
        {"pager:GetTab()[0].GetIsNearest(nil), pager:GetTab()[0].GetIsNearest(ui)", "false, false"},
        {"pager:GetTab()[3]", "error: array index out of bounds: 3 3"},
        {"pager:GetTab()[0].ResetItem(ui)", "error: invalid arguments to method: ScrollSurface.ResetItem"},
        {"getmetatable(pager:GetTab()[0]).GO_index[1]({})", "error: invalid arguments to method: ScrollSurface.gid"},
        {"pager.OnDragingPage = 1; return true", "error: Converter : bad function"},
        {"getmetatable(pager).OnDragingPage[2](5, nil, print)",
         "error: invalid arguments to method: K7UIScrollEndless.OnDragingPage"},
    });
    // Assigning nil does not remove the pager's callback, unlike those of the list: "page" is
    // still reported further down. The held first callback is freed because the second one
    // replaces it.
    lua.Run(R"(local tab = pager:GetTab(); tab[0]:ResetItem()
               pager.OnDragingPage = held(note("first"))
               pager.OnDragingPage = note("page")
               pager.OnDragingPage = nil
               pager:SetCenterOnChild(true); pager:SetGapOnSurface(30.9); pager:SetDragMomentum(12))");
    EXPECT_EQ(lua.Eval("released()"), "true");
    EXPECT_EQ(Pager().GapOnSurf(), 30);
    // The momentum was set through the pager but is stored in the scroll view above it.
    EXPECT_EQ(Get<K7UIScrollView>("Pages").momentumAmount, 12);
    lua.Run("pager:SetCenterOnIndex(2)");
    // Centring takes some frames, and the page is reported once, with its index.
    RunSeconds(1);
    EXPECT_EQ(Calls(), "page 2");

    lua.Run("pager:SetCapacity(2); pager:SetDragScroll(0); pager:RestrainScroll(1); pager:ResetPosition()");
    EXPECT_EQ(lua.Eval("pager.GO_capa"), "2");
    ExpectTrapped({"pager.SetCapacity(ui, 1)", "pager.SetDragMomentum(list, 1)"});
}

// Every function and property of the object, event and scroll libraries, with selves and arguments of every kind:
// each call returns or raises a Lua error.
TEST_F(ScrollBindingsTest, EveryFunctionSurvivesMisuse) {
    // The script takes its reference before the node is destroyed, so that dead is a Lua value
    // whose engine object has gone.
    lua.Run("dead = ui:GO_Find('Unset')");
    DestroyNow(&Node("Unset").GetGameObject());
    // Functions are called with one value and with three, and properties through their getter and
    // setter where present. Names that start with two underscores are skipped, as they are
    // metamethods. Here calls becomes a number, and it goes up before pcall, so calls that raise
    // are counted too.
    lua.Run(R"(
        local objects = {row = ui, list = list, pager = pager, slot = pager:GetTab()[0], view = view}
        local libraries = {}
        for name, object in pairs(objects) do libraries[name] = getmetatable(object) end
        libraries.module = ScrollView
        local values = {n = 12, nil, true, false, 0, -1, 1.5, 1e300, -1e300, 0 / 0, math.huge, "", "x", "0", "A/B",
                        "OnClick", "Gmx.BoxCollider", "\0\255", {}, {x = 0 / 0, y = 1e300}, print, dead}
        local selves = {ui, list, pager, objects.slot, dead, {}, 5}
        calls = 0
        local function try(f, ...)
            calls = calls + 1
            pcall(f, ...)
        end
        for _, library in pairs(libraries) do
            for name, entry in pairs(library) do
                if type(name) == "string" and name:sub(1, 2) ~= "__" then
                    for s = 1, #selves do
                        for v = 1, values.n do
                            local self, value = selves[s], values[v]
                            if type(entry) == "function" then
                                try(entry, self, value, value, value)
                                try(entry, self, value)
                            else
                                if entry[1] then try(entry[1], self, value) end
                                if entry[2] then try(entry[2], self, nil, value) end
                            end
                        end
                    end
                end
            end
        end
        dead = nil)");
    // The lower limit keeps the test from passing when the walk over the metatables finds hardly
    // anything.
    EXPECT_GT(std::stoi(lua.Eval("calls")), 10'000);
    // Work that the calls put off runs in these frames. Errors logged on the way are expected, so
    // both logs are emptied.
    RunFrames(2);
    mLog.TakeErrors();
    mEngineLog.Take();
}

}  // namespace
}  // namespace veldrane::test
