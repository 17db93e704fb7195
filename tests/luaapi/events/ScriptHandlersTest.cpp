/*
 * Checks how Lua functions are bound to the pointer, drag, tooltip and drag-and-drop events of a
 * game object with GO_SetScript and GO_RemoveScript. The fixture builds two touchable boxes,
 * simulated touches drive them, and the handlers append words to the Lua table `calls`, which
 * Calls() joins for comparison. Functions wrapped in held() are tracked, and released() tells
 * whether the bindings have let go of them. Several tests bind, remove or destroy from inside a
 * running handler, where the lifetime of the function matters most.
 */
#include "luaapi/events/LuaToScriptObject.h"
#include "luaapi/events/WdgtScriptListener.h"
#include "luaapi/objects/ObjectScene.h"
#include "ui/dragdrop/DragDropItem.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane::test {
namespace {

// A touchable box of 100 at the centre, another at (0, 300), and a drag-and-drop root.
class ScriptHandlersTest : public ObjectScene {
protected:
    void SetUp() override {
        const std::string touchable = R"(, "resizeCollider": true)";
        // In the format string doubled braces stand for literal ones, so {{{}}} puts the text of a
        // box inside one pair of braces.
        BuildScene(fmt::format(R"(
            {{"name": "Button", "components": {{{}}}}},
            {{"name": "Target", "position": [0, 300], "components": {{{}}}}},
            {{"name": "Lift", "components": {{"Panel": {{"depth": 5}}, "DragDropRoot": {{}}}}}})",
                               Box(100, 100, "#ff0000", touchable), Box(100, 100, "#00ff00", touchable)));
        TrackFunctions();
        // A component of the button, used to show that a component works as self as well as its
        // game object does.
        lua.Set("picture", Get<WdgtLazyTexture>("Button"));
        // note() counts its arguments with select("#"), so a nil argument still appears in the
        // text. tell() gives nil for any object but the two boxes, which makes the concatenation
        // in a handler fail loudly on a wrong object.
        lua.Run(R"(button = ui:GO_Find("Button"); target = ui:GO_Find("Target"); calls = {}
                   function note(text)
                       return function(...)
                           local words = {text}
                           for i = 1, select("#", ...) do words[#words + 1] = tostring((select(i, ...))) end
                           calls[#calls + 1] = table.concat(words, " ")
                       end
                   end
                   function tell(object) return object == button and "button" or object == target and "target" end)");
        RunFrames(2);
    }

    std::string Calls() { return lua.Eval("table.concat(calls, ', ')"); }
    // Null as long as nothing has added the listener component, which is how the tests see that a
    // refused or needless call left no trace on the object.
    WdgtScriptListener* Listener() const { return Node("Button").GetGameObject().GetComponent<WdgtScriptListener>(); }
};

TEST_F(ScriptHandlersTest, AClickCallsTheLastFunctionBoundWithItsObject) {
    // The second binding goes through the component, yet replaces the first and is still called
    // with the game object.
    lua.Run(R"(button:GO_SetScript("OnClick", held(note("first")))
               button.GO_SetScript(picture, "OnClick", function(o) calls[#calls + 1] = "second " .. tell(o) end))");
    // The replaced function is let go at once, before any touch. The tap on the target at (0, 300)
    // then records nothing, since that box has no handler.
    EXPECT_EQ(lua.Eval("released()"), "true");
    Tap(At(0, 0));
    Tap(At(0, 300));
    EXPECT_EQ(Calls(), "second button");
}

TEST_F(ScriptHandlersTest, ChecksCountSelfCallbackAndName) {
    // The count is checked before the types. OnPointerUp is accepted as a name, but its function
    // is not kept: released() is true right after the call.
    Expect({
        {"button:GO_SetScript('OnClick')", "error: Usage: SetScript(\"type\", function)"},
        {"button:GO_SetScript('OnClick', print, 1)", "error: Usage: SetScript(\"type\", function)"},
        {"button:GO_RemoveScript()", "error: Usage: RemoveScript(\"type\")"},
        {"button.GO_SetScript({}, 'OnClick', print)", "error: invalid self to method: LuaToScriptObject:SetScript"},
        {"button.GO_RemoveScript(5, 'OnClick')", "error: invalid self to method: LuaToScriptObject:RemoveScript"},
        {"button:GO_SetScript('OnClick', 'print')", "error: Lua callback type must be LuaFunction!"},
        {"button:GO_RemoveScript({})", "error: bad argument #1 to 'GO_RemoveScript' (string expected, got table)"},
        {"button:GO_SetScript('OnPointerUp', held(function() end)); return released()", "true"},
    });
    // Event names are case-sensitive, and a number in a string is no substitute for one. The
    // function passed to the failing call must be released too, and no listener may have been
    // added on the way.
    ExpectTrapped({"button:GO_SetScript('onclick', held(function() end))", "button:GO_SetScript('0', print)",
                   "button:GO_RemoveScript('Click')"});
    EXPECT_EQ(lua.Eval("released()"), "true");
    EXPECT_EQ(Listener(), nullptr);
}

TEST_F(ScriptHandlersTest, GetScriptAnswersNothing) {
    // The test registers GetScript itself, under a module of its own, to call it directly. It
    // checks its argument count but returns no value at all, which select('#') tells apart from a
    // nil.
    const LuaBinding getScript[] = {{"GetScript", LuaToScriptObject::GetScript}};
    LuaRgsHelper::RegisterModule("probe", getScript);
    Expect({
        {"select('#', probe.GetScript(button, 'OnClick'))", "0"},
        {"probe.GetScript(button)", "error: Usage: GetScript(\"type\")"},
    });
}

TEST_F(ScriptHandlersTest, PressDragAndReleaseReachTheirHandlers) {
    // The handler writes the event, its object and then whatever further arguments came, so the
    // expected text shows the full argument list.
    lua.Run(R"(for _, kind in ipairs({"OnPointerDown", "OnDragStart", "OnDrag", "OnDragStop"}) do
                   button:GO_SetScript(kind, function(o, ...) note(kind .. " " .. tell(o))(...) end)
               end)");
    Press(At(0, 0));
    MoveTo(At(0, 60));
    MoveTo(At(20, 60));
    Release(At(20, 60));
    // OnPointerDown reports both press and release, told apart by its boolean. OnDrag carries the
    // step since the previous move, not the total: the move from (0, 60) to (20, 60) gives 20 0.
    // The drag stops before the release is reported.
    EXPECT_EQ(Calls(),
              "OnPointerDown button true, OnDragStart button, OnDrag button 0 60, OnDrag button 20 0, "
              "OnDragStop button, OnPointerDown button false");
}

TEST_F(ScriptHandlersTest, RemovingAHandlerStopsItAndReleasesItsFunction) {
    lua.Run(R"(for _, kind in ipairs({"OnClick", "OnPointerDown", "OnSelect", "OnDragStart", "OnDrag", "OnDragStop",
                                     "OnTooltip"}) do
                   button:GO_SetScript(kind, held(note(kind)))
                   button:GO_RemoveScript(kind)
               end)");
    EXPECT_EQ(lua.Eval("released()"), "true");
    Tap(At(0, 0));
    Drag(At(0, 0), At(0, 100));
    EXPECT_EQ(Calls(), "");

    // Removing from an object that never had a handler must not add a listener to it.
    lua.Run("target:GO_RemoveScript('OnClick')");
    EXPECT_EQ(Node("Target").GetGameObject().GetComponent<WdgtScriptListener>(), nullptr);
}

TEST_F(ScriptHandlersTest, DestroyingTheObjectReleasesItsFunctions) {
    lua.Run(R"(button:GO_SetScript("OnClick", held(note("click")))
               button:GO_SetScript("OnTooltip", held(note("tip")))
               button:GO_SetScript("OnDragDropStart", held(note("start"))))");
    ASSERT_NE(Listener(), nullptr);
    // Three functions are bound but two are counted: the drag-and-drop one is not stored in this
    // map. All three must still be released when the object goes.
    EXPECT_EQ(Listener()->callbackFunc.size(), 2);
    DestroyNow(&Node("Button").GetGameObject());
    EXPECT_EQ(lua.Eval("released()"), "true");
}

TEST_F(ScriptHandlersTest, AHandlerMayReplaceItselfAndAnErrorIsLogged) {
    // The handler drops the last binding to itself and forces a full collection while it is
    // running. It must stay alive until it returns, or "replaced" would never be recorded; the
    // second tap reaches the new function, whose error ends in the log.
    lua.Run(R"(button:GO_SetScript("OnClick", function()
                   button:GO_SetScript("OnClick", function() error("boom") end)
                   collectgarbage("collect")
                   calls[#calls + 1] = "replaced"
               end))");
    Tap(At(0, 0));
    Tap(At(0, 0));
    EXPECT_EQ(Calls(), "replaced");
    EXPECT_THAT(mLog.TakeErrors(), ElementsAre(HasSubstr("[PCall error]")));
}

TEST_F(ScriptHandlersTest, AHandlerMayDestroyItsListenerOrItsObject) {
    // The first handler deletes the listener that is calling it, the second destroys its whole
    // object on the press, so the release of that tap finds no target. Neither may touch what is
    // gone once the script returns.
    lua.Run(R"(button:GO_SetScript("OnClick", function(o)
                   o:GO_DeleteComponent("WdgtScriptListener", true)
                   collectgarbage("collect")
                   calls[#calls + 1] = "gone"
               end)
               target:GO_SetScript("OnPointerDown", function(o) o:GO_DestroySelf() end))");
    Tap(At(0, 0));
    Tap(At(0, 0));
    Tap(At(0, 300));
    EXPECT_EQ(Calls(), "gone");
    EXPECT_EQ(Listener(), nullptr);
    EXPECT_EQ(mRoot->GetTransform().Find("Target"), nullptr);
}

TEST_F(ScriptHandlersTest, DragAndDropHandlersGetTheItemAndWhatItWasDroppedOn) {
    // The scene gives the button no DragDropItem; binding a drag-and-drop event adds one, as the
    // assertion below confirms.
    lua.Run(R"(button:GO_SetScript("OnDragDropStart", function(o) calls[#calls + 1] = "start " .. tell(o) end)
               button:GO_SetScript("OnDragDropRelease", function(o, on)
                   calls[#calls + 1] = "release " .. tell(o) .. " on " .. tell(on)
               end))");
    ASSERT_NE(Node("Button").GetGameObject().GetComponent<DragDropItem>(), nullptr);
    Press(At(0, 0));
    MoveTo(At(0, 50));
    // The target is 100 high around y = 300 and so spans 250 to 350, which makes a drop at 350
    // count as on it.
    MoveTo(At(0, 350));
    Release(At(0, 350));
    EXPECT_EQ(Calls(), "start button, release button on target");

    // Removing the release handler must leave the start handler bound, so the next drag still
    // records its start.
    lua.Run("calls = {}; button:GO_RemoveScript('OnDragDropRelease')");
    RunFrames(2);
    Drag(At(0, 0), At(0, 350));
    EXPECT_EQ(Calls(), "start button");
}

}  // namespace
}  // namespace veldrane::test
