#include "luaapi/objects/InteractableComponent.h"
#include "luaapi/objects/ObjectScene.h"
#include "luahost/ticks/ScriptComponents.h"
#include "platform/input/Input.h"
#include "platform/render/Collider.h"
#include "platform/widgets/Panel.h"
#include "ui/buttons/WdgtJellyButton.h"
#include "ui/textures/WdgtLazyTexture.h"
#include "ui/textures/WdgtShaderMgr.h"

namespace veldrane::test {
namespace {

// Row (two children, A with a picture two levels down and B with a label), a box with a collider, and a dock of 200
// around two children: 100 wide, and 300 wide at half scale.
class GameObjectTest : public ObjectScene {
protected:
    void SetUp() override {
        mContent.Template("gui/Badge", R"({"name": "Badge", "components": {}})");
        BuildScene(fmt::format(R"(
            {{"name": "Row", "position": [10, 20, 3], "children": [
                {{"name": "A", "children": [{{"name": "Deep", "components": {{{}}}}}]}},
                {{"name": "B", "components": {{"Label": {{"text": "hi"}}}}}}]}},
            {{"name": "Box", "components": {{"BoxCollider": {{"center": [1, 2, 4]}}, "Panel": {{}}}}}},
            {{"name": "Dock", "components": {{{}}}, "children": [
                {{"name": "Narrow", "components": {{{}}}}},
                {{"name": "Wide", "scale": [0.5, 0.5, 1], "components": {{{}}}}}]}})",
                               Box(20, 20, "#ffffff"), Box(200, 10, "#ffffff"), Box(100, 10, "#ffffff"),
                               Box(300, 10, "#ffffff")));
        lua.Run(R"(row = ui:GO_Find("Row"); a = row:GO_Find("A"); deep = row:GO_Find("A/Deep"); b = row:GO_Find("B")
                   box = ui:GO_Find("Box"); dock = ui:GO_Find("Dock"))");
    }
};

TEST_F(GameObjectTest, FindsChildrenComponentsAndWidgetsBySelector) {
    Expect({
        {"row:GO_GetChild(0) == a, row:GO_GetChild(1.9) == b, row:GO_GetChild(2), row:GO_Find('C')",
         "true, true, nil, nil"},
        {"row:GO_GetComponent('WdgtLazyTexture', 'A/Deep') == deep:GO_GetWdgtLazyTexture()", "true"},
        {"row:GO_GetComponent('WdgtLazyTexture', 2), row:GO_GetComponent('WdgtLazyTexture', 'A/Nope')", "nil, nil"},
        {"row:GO_GetComponent('WdgtLazyTexture'), row:GO_GetComponent('WdgtLazyTexture', {})", "nil, nil"},
        {"row:GO_GetFontString(1) == b:GO_GetFontString(), row:GO_GetFontString({}), a:GO_GetWdgtLazyTexture(0) ~= nil",
         "true, nil, true"},
        {"b:GO_Find('') == b, row:GO_GetWdgtTexture(), row:GO_GetWdgtSlider('B')", "true, nil, nil"},
        {"row:GO_GetComponent('Nonsense')", "error: bad type name : Nonsense"},
        {"row:GO_GetComponent(row)", "error: need Type, got GameObject"},
        {"row.GO_GetFontString({}, {})", "error: Cann't find text arguments: Component:GetFontString"},
        {"row.GO_GetWdgtTexture(5)", "error: Cann't find texture arguments: GameObject:GetTexture"},
        {"row.GO_GetWdgtSlider()", "error: Cann't find texture arguments: GameObject:GetSlider"},
        {"row.GO_childCount, deep.GO_childCount, a.GO_parent == row, ui.GO_parent", "2, 0, true, nil"},
    });
    ExpectTrapped({"row:GO_GetChild(-1)", "row.GO_Find({}, 'A')", "row:GO_Find()", "row:GO_Find({})",
                   "row:GO_GetComponent('WdgtLazyTexture', -1)", "row:GO_GetComponent(nil)",
                   "row.GO_GetWdgtLazyTexture()", "row.GO_GetFontString(nil, 0)", "row.GO_GetChild(nil, 0)"});
}

TEST_F(GameObjectTest, PlacesScalesAndTurns) {
    Expect({
        {"row:GO_SetPosition(1, 2); return row:GO_GetPosition()", "1, 2, 3"},
        {"row:GO_SetPosition(1, 2, '7'); return row:GO_GetPosition()", "1, 2, 7"},
        {"row:GO_SetPosition(4, 'x', true); return row:GO_GetPosition()", "4, 0, 7"},
        {"row:GO_SetScale(2, 3); return row:GO_GetScale()", "2, 3, 1"},
        {"row:GO_SetScale(1, 1, 1); local p = row.GO_worldPoint; "
         "local v = row:GO_WorldPointToLocal({x = p.x + 0.2, y = p.y - 0.2, z = p.z}, 1); return v.x, v.y == 0, v.z",
         "1, true, 0"},
        {"local v = deep:GO_WorldPointToLocal(deep.GO_worldPoint); return v.x, v.y, v.z", "0, 0, 0"},
        {"local v = row:GO_WorldPointToLocal({x = 0.5, y = 0, z = 0}, 1.0); return v.x == math.ceil(0.5 - "
         "row.GO_worldPoint.x)",
         "true"},
        {"deep.GO_worldPoint = {x = 1, y = 2, z = 3}; local p = deep.GO_worldPoint; return p.x, p.y, p.z", "1, 2, 3"},
    });
    lua.Run("row:GO_RotateDegree(30); row:GO_RotateDegree(60)");
    EXPECT_NEAR(Node("Row").LocalEulerAngles().z, 90, 1e-3);
    ExpectTrapped({"row.GO_SetPosition({}, 1, 2)", "row:GO_WorldPointToLocal(1)", "row.GO_GetScale()"});
}

TEST_F(GameObjectTest, PropertiesReadAndWriteTheObject) {
    Expect({
        {"row.GO_index", "0"},
        {"row.GO_index = 7.9; return row.GO_index", "7"},
        {"row.GO_index = -2.5; return row.GO_index", "-2"},
        {"box.GO_depth", "4"},
        {"box.GO_depth = 6; return box.GO_depth", "6"},
        {"row.GO_depth = 6; return row.GO_depth", "nil"},
        {"row.GO_active = false; local off = row.GO_active; row.GO_active = 0; return off, row.GO_active",
         "false, true"},
        {"deep.GO_parent = nil; return deep.GO_parent, a.GO_childCount", "nil, 0"},
        {"deep.GO_parent = b; return deep.GO_parent == b", "true"},
        {"deep.GO_parent = 'nowhere'; return deep.GO_parent", "nil"},
        {"row.GO_self", "nil"},
    });
    EXPECT_EQ(Node("Box").GetGameObject().RequireComponent<BoxCollider>().center, Vec3(1, 2, 6));
    EXPECT_NE(Node("Row").GetGameObject().GetComponent<GameMod::GameIndexComponent>(), nullptr);
    ExpectTrapped({"row.GO_parent = row:GO_Find('A'); return true"});

    DestroyNow(&Node("Row/B").GetGameObject());
    ExpectTrapped(
        {"return b.GO_index", "b.GO_active = true; return true", "return b:GO_GetPosition()", "return b.GO_parent"});
}

TEST_F(GameObjectTest, AnUpdateFunctionRunsEveryFrameUntilReplaced) {
    TrackFunctions();
    EXPECT_EQ(Eval("row.GO_onUpdate = 5; return true"), "error: Converter : bad function");
    EXPECT_EQ(Node("Row").GetGameObject().GetComponent<GameMod::UpdateComponent>(), nullptr);

    lua.Run("ticks = 0; row.GO_onUpdate = held(function() ticks = ticks + 1 end)");
    RunFrames(2);
    EXPECT_EQ(lua.Eval("ticks"), "2");
    lua.Run("row.GO_onUpdate = function() ticks = ticks + 10; row.GO_onUpdate = nil end");
    EXPECT_EQ(lua.Eval("released()"), "true");
    RunFrames(3);
    EXPECT_EQ(lua.Eval("ticks"), "12");
}

TEST_F(GameObjectTest, AnUpdateFunctionMayDeleteItsOwnComponentAtOnce) {
    lua.Run(R"(ticks = 0
               row.GO_onUpdate = function()
                   ticks = ticks + 1
                   row:GO_DeleteComponent("UpdateComponent", true)
                   collectgarbage("collect")
               end)");
    RunFrames(3);
    EXPECT_EQ(lua.Eval("ticks"), "1");
    EXPECT_EQ(Node("Row").GetGameObject().GetComponent<GameMod::UpdateComponent>(), nullptr);
}

TEST_F(GameObjectTest, AddsChildrenFromThePoolAndGivesThemBack) {
    Expect({
        {"badge = row:GO_AddChild('gui/Badge'); return badge.GO_parent == row, row.GO_childCount", "true, 3"},
        {"local p, q = badge.GO_worldPoint, row.GO_worldPoint; return p.x == q.x, p.y == q.y", "true, true"},
        {"row:GO_AddChild('gui/Nothing')", "error: invalid arguments to method: GO_AddChild"},
        {"loose = row.GO_AddChild(nil, 'gui/Badge'); return loose.GO_parent", "nil"},
    });
    mLog.TakeErrors();
    lua.Run("row:GO_DestroyChild(3); row:GO_DestroyChild(-1); row:GO_DestroyChild(2); loose:GO_DestroySelf()");
    lua.Run("row.GO_DestroySelf({})");
    RunFrames();
    Expect({{"row.GO_childCount, badge.GO_active, loose.GO_active", "2, false, false"}});
}

TEST_F(GameObjectTest, EnablesAndDeletesComponentsByType) {
    const Ref<BoxCollider> collider = Node("Box").GetGameObject().GetComponent<BoxCollider>();
    lua.Run("box:GO_EnableComponent('Gmx.BoxCollider', false); row:GO_EnableComponent('Gmx.BoxCollider', true)");
    EXPECT_FALSE(collider->IsEnabled());
    lua.Run("box:GO_EnableComponent('Gmx.BoxCollider', 1)");
    EXPECT_TRUE(collider->IsEnabled());

    lua.Run("box:GO_DeleteComponent('Gmx.BoxCollider'); row:GO_DeleteComponent('Gmx.BoxCollider', true)");
    EXPECT_TRUE(collider);
    RunFrames();
    EXPECT_FALSE(collider);
    lua.Run("box:GO_DeleteComponent('Panel', true)");
    EXPECT_EQ(Node("Box").GetGameObject().GetComponent<Panel>(), nullptr);
    ExpectTrapped({"box:GO_DeleteComponent('Gmx.Transform', true)", "box:GO_EnableComponent(nil, true)",
                   "box.GO_DeleteComponent({}, 'Panel')"});
}

TEST_F(GameObjectTest, MeasuresDocksAndColoursWidgets) {
    Expect({
        {"dock:GO_GetWdgtLeftPad(), row:GO_GetWdgtLeftPad(), ui.GO_GetWdgtLeftPad({})", "200, 20, 0"},
        {"local n, w = dock:GO_Find('Narrow'), dock:GO_Find('Wide'); n:GO_SetWdgtDocking(0); w:GO_SetWdgtDocking(0); "
         "return n:GO_GetPosition(), w:GO_GetPosition()",
         "-50, -50, 0, 0"},
        {"dock:GO_Find('Narrow'):GO_SetWdgtDocking(30); return dock:GO_Find('Narrow'):GO_GetPosition()", "-20, 0, 0"},
        {"ui.GO_MarkParentAsChanged({})", "error: invalid arguments to method: GameObject:MarkAsChanged"},
        {"row:GO_MarkParentAsChanged(); box:GO_SetWdgtDrawAlpha(0.25); row:GO_SetWdgtDrawAlpha(0.5); "
         "ui.GO_SetWdgtDrawAlpha({}, 1); return true",
         "true"},
    });
    EXPECT_EQ(Get<Panel>("Box").Alpha(), 0.25f);
    ExpectTrapped({"ui:GO_SetWdgtDocking(0)", "ui.GO_SetWdgtGrayscale({}, true)"});

    auto& picture = Get<WdgtLazyTexture>("Row/A/Deep");
    lua.Run("row:GO_SetWdgtGrayscale(true)");
    ASSERT_NE(WdgtShaderMgr::Load("Unlit/GrayShader", false), nullptr);
    EXPECT_EQ(picture.GetShader(), WdgtShaderMgr::Load("Unlit/GrayShader", false));
    lua.Run("row:GO_SetWdgtGrayscale(false)");
    EXPECT_EQ(picture.GetShader(), WdgtShaderMgr::Load("Unlit/Transparent Colored", false));
    RunFrames();
}

TEST_F(GameObjectTest, SwitchesClicksThroughTheCollider) {
    const Ref<BoxCollider> collider = Node("Box").GetGameObject().GetComponent<BoxCollider>();
    lua.Run("box:GO_WdgtClickDisable()");
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_FALSE(Node("Box").GetGameObject().RequireComponent<InteractableComponent>().interactable());
    lua.Run("box:GO_WdgtClickEnable(); row:GO_WdgtClickDisable()");
    EXPECT_TRUE(collider->IsEnabled());
    EXPECT_FALSE(Node("Row").GetGameObject().RequireComponent<InteractableComponent>().interactable());
    ExpectTrapped({"ui.GO_WdgtClickEnable({})"});
}

TEST_F(GameObjectTest, ClickDisableStopsAJellyButtonWithBothBoxes) {
    BuildScene(R"({"name": "Jelly", "components": {"BoxCollider": {"size": [100, 100, 0]},
                   "BoxCollider2D": {"size": [100, 100, 0]}, "WdgtJellyButton": {}}})");
    lua.Run(R"(jelly = ui:GO_Find("Jelly"); clicks = 0
               jelly:GO_SetScript("OnClick", function() clicks = clicks + 1 end))");
    RunFrames(2);
    const auto& button = Get<WdgtJellyButton>("Jelly");
    lua.Run("jelly:GO_WdgtClickDisable()");
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(button.GetState(), WdgtJellyButton::JellyState::Disabled);
    Press(At(0, 0));
    RunFrames();
    EXPECT_EQ(button.GetState(), WdgtJellyButton::JellyState::Disabled);
    Release(At(0, 0));
    InputFeed::MouseMove(At(5, 5));
    RunFrames(2);
    EXPECT_EQ(button.GetState(), WdgtJellyButton::JellyState::Disabled);
    EXPECT_EQ(lua.Eval("clicks"), "0");

    lua.Run("jelly:GO_WdgtClickEnable()");
    EXPECT_TRUE(button.interactable());
    Tap(At(0, 0));
    EXPECT_EQ(lua.Eval("clicks"), "1");
}

}  // namespace
}  // namespace veldrane::test
