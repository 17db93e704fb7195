/*
 * Checks WdgtJellyButton and WdgtPopupAnimation through simulated input, animator states and Lua
 * scripts. AddController stores an animator controller as an asset and is called before Build,
 * whose nodes name it; StateOf then reads back the state a trigger led to. Fingers come in through
 * Press, MoveTo and Release, the mouse through InputFeed, and frames have to run before the mouse
 * shows its effect.
 */
#include "platform/input/Input.h"
#include "platform/render/Collider.h"
#include "platform/render/animation/Animator.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/controls/EventCamera.h"
#include "support/LuaHost.h"
#include "ui/UiScene.h"
#include "ui/buttons/WdgtJellyButton.h"
#include "ui/buttons/WdgtPopupAnimation.h"

namespace veldrane::test {
namespace {

class ButtonAndPopupTest : public UiScene {
protected:
    // A controller with one state for each trigger.
    void AddController(const std::string& name, std::initializer_list<std::string_view> triggers) {
        std::string parameters, transitions;
        for (const std::string_view trigger : triggers) {
            // The comma goes before every entry but the first. One check serves both lists,
            // because they grow together.
            const char* comma = parameters.empty() ? "" : ",";
            parameters += fmt::format(R"({}{{"name": "{}"}})", comma, trigger);
            transitions += fmt::format(R"({0}{{"to": "{1}", "when": "{1}"}})", comma, trigger);
        }
        // The doubled braces are fmt's escapes for literal ones. List {0} is used twice, so "Open"
        // becomes both a parameter and a state of that name, and {1} holds the transition that
        // leads to it.
        mContent.Asset(name, fmt::format(R"({{"type": "AnimatorController", "parameters": [{0}], "states": [{0}],
                                              "transitions": [{1}]}})",
                                         parameters, transitions));
    }
    // Runs frames first, since a trigger changes the state only when the animator updates.
    std::string_view StateOf(std::string_view path) const {
        RunFrames();
        return Get<Animator>(path).CurrentState();
    }
};

TEST_F(ButtonAndPopupTest, AJellyButtonShowsWhatTheFingerAndTheMouseDo) {
    AddController("jelly", {"Normal", "Highlighted", "Pressed", "Disabled"});
    Build(R"({"name": "B", "components": {"BoxCollider": {"size": [200, 200, 0]}, "WdgtJellyButton": {}},
              "children": [{"name": "Face", "components": {"Animator": {"controller": "jelly"}}}]})");
    RunFrames(2);
    Press(At(0, 0));
    EXPECT_EQ(StateOf("B/Face"), "Pressed");
    // The box reaches 100 from its centre, so 300 up is off the button while the finger is still
    // down. Coming back presses it again.
    MoveTo(At(0, 300));
    EXPECT_EQ(StateOf("B/Face"), "Normal");
    MoveTo(At(0, 0));
    EXPECT_EQ(StateOf("B/Face"), "Pressed");
    Release(At(0, 0));
    EXPECT_EQ(StateOf("B/Face"), "Normal");

    InputFeed::MouseMove(At(5, 5));
    // Down and up arrive without a frame between them and the mouse stays over the button, so it
    // ends as Highlighted, where a lifted finger left Normal.
    InputFeed::MouseButton(0, true);
    InputFeed::MouseButton(0, false);
    RunFrames(2);
    EXPECT_EQ(StateOf("B/Face"), "Highlighted");

    Get<WdgtJellyButton>("B").SetInteractable(false);
    Tap(At(0, 0));
    EXPECT_EQ(StateOf("B/Face"), "Disabled");
}

// With both boxes, the 3D one is the button's: the getter and the setter both work on it alone.
TEST_F(ButtonAndPopupTest, AJellyButtonWithBothBoxesGoesByItsThreeDimensionalOne) {
    AddController("jelly", {"Normal", "Highlighted", "Pressed", "Disabled"});
    Build(R"({"name": "B", "components": {"BoxCollider": {"size": [200, 200, 0]},
                                          "BoxCollider2D": {"size": [200, 200, 0]}, "WdgtJellyButton": {}},
              "children": [{"name": "Face", "components": {"Animator": {"controller": "jelly"}}}]},
             {"name": "Plain", "position": [0, 400], "components": {"BoxCollider": {"size": [200, 200, 0]},
                                                                   "BoxCollider2D": {"size": [200, 200, 0]}}})");
    RunFrames(2);
    auto& button = Get<WdgtJellyButton>("B");
    Get<BoxCollider>("B").SetEnabled(false);
    EXPECT_FALSE(button.interactable());
    Get<BoxCollider>("B").SetEnabled(true);
    Get<BoxCollider2D>("B").SetEnabled(false);
    EXPECT_TRUE(button.interactable());
    Get<BoxCollider2D>("B").SetEnabled(true);

    button.SetInteractable(false);
    EXPECT_FALSE(Get<BoxCollider>("B").IsEnabled());
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(StateOf("B/Face"), "Disabled");
    // Nor does its 2D box take the finger or the mouse in the place of the 3D one.
    Press(At(0, 0));
    EXPECT_EQ(StateOf("B/Face"), "Disabled");
    Release(At(0, 0));
    InputFeed::MouseMove(At(5, 5));
    RunFrames(2);
    EXPECT_EQ(StateOf("B/Face"), "Disabled");

    // An object that is no jelly button is touched through whichever of its boxes is on.
    Get<BoxCollider>("Plain").SetEnabled(false);
    Press(At(0, 400));
    EXPECT_EQ(EventCamera::SelectedObject(), &Node("Plain").GetGameObject());
    Release(At(0, 400));

    // Without its 3D box, the button goes by the 2D one.
    button.SetInteractable(true);
    DestroyNow(&Get<BoxCollider>("B"));
    button.SetInteractable(false);
    EXPECT_FALSE(Get<BoxCollider2D>("B").IsEnabled());
    EXPECT_FALSE(button.interactable());
}

TEST_F(ButtonAndPopupTest, AScriptOpensAPopupAndARestartDropsTheFirstCallback) {
    AddController("door", {"Open", "Close"});
    Build(
        R"({"name": "P", "components": {"WdgtPopupAnimation": {"mTarget": "P/Body"}, "Animator": {"controller": "door"}},
              "children": [{"name": "Body", "active": false, "scale": 2, "components": {"Panel": {}}}]})");
    const LuaHost lua({&WdgtPopupAnimation::Register});
    lua.Set("popup", Node("P").GetGameObject());
    lua.Set("other", *mRoot);

    // The table held has weak values and does not keep the first callback alive: once the popup
    // lets go of it, collectgarbage clears held[1]. Calls with the root object and with nil must
    // pass without an error.
    lua.Run(R"(calls, held = "", setmetatable({}, {__mode = "v"})
               held[1] = function() calls = calls .. "first" end
               WdgtPopup.ShowPopup(popup, held[1])
               WdgtPopup.ShowPopup(other); WdgtPopup.ShowPopup(nil))");
    RunSeconds(0.2f);
    // The body rests at scale 2, and 2.16 is 2 * 1.08: the animation multiplies the node's own
    // scale instead of replacing it.
    EXPECT_THAT(Node("P/Body").LocalScale(), IsAt(2.16f, 2.16f));
    EXPECT_EQ(Get<Panel>("P/Body").Alpha(), 1);

    // The second ShowPopup comes before the first has finished, so the first callback is dropped
    // without a call. No frame runs before the next two checks: the scale of 1.84, which is 2 *
    // 0.92, and the alpha of 0 must be set by the call itself.
    lua.Run(R"(WdgtPopup.ShowPopup(popup, function() calls = calls .. "second" end, 7)
               WdgtPopup.PopupState(popup, "Close")
               collectgarbage())");
    EXPECT_THAT(Node("P/Body").LocalScale(), IsAt(1.84f, 1.84f));
    EXPECT_EQ(Get<Panel>("P/Body").Alpha(), 0);
    RunSeconds(0.4f);
    EXPECT_THAT(Node("P/Body").LocalScale(), IsAt(2, 2));
    EXPECT_EQ(lua.Eval("calls, held[1]"), "second, nil");
    EXPECT_EQ(StateOf("P"), "Close");
}

}  // namespace
}  // namespace veldrane::test
