/*
 * Checks the Qgui library and the methods of frames made with it. Qgui.CreateFrame copies a prefab
 * and files the frame under its name in Qgui itself; its script then receives events through
 * Component and notes them in `calls`. Further tests cover the stack of frame names, the
 * conversion between world and screen points, and snapshots of an object written to image files.
 * Positions and pixel sizes are derived from a screen of 720 by 1280 whose origin for widgets is
 * the centre.
 */
#include "luaapi/frames/LuaUiScene.h"
#include "luahost/frames/LuaCSFrame.h"
#include "platform/core/Files.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/widgets/Panel.h"

namespace veldrane::test {
namespace {

using testing::StartsWith;

class QguiTest : public LuaUiScene {
protected:
    // The loaded template is what the tests pass to CreateFrame as the prefab.
    QguiTest() { lua.Run("frame = test.Load('frames/Frame')"); }
};

TEST_F(QguiTest, CreateFrameKeepsOneFramePerNameInQgui) {
    EXPECT_EQ(lua.Eval("Qgui.CreateFrame('A')"), R"(error: Usage: CreateFrame("name", "prefab"))");
    // A path or nil in place of a prefab object gives nil and leaves the name unused; a component,
    // though an engine object, raises an exception that is trapped.
    EXPECT_EQ(lua.Eval("Qgui.CreateFrame('A', 'frames/Frame'), Qgui.CreateFrame('A', nil), Qgui.A"), "nil, nil, nil");
    EXPECT_THAT(lua.Eval("Qgui.CreateFrame('A', test.FrameOf(frame))"), StartsWith("error: [SafeCall] : exception \n"));

    lua.Run("a = Qgui.CreateFrame('A', frame)");
    // A nil prefab gives nil even though A exists, so the prefab is looked at before the name.
    EXPECT_EQ(lua.Eval("Qgui.A == a, a.Component:GetName(), Qgui.CreateFrame('A', nil)"), "true, A, nil");
    // With an object as prefab, a name already in use returns the existing frame and the object is
    // ignored. A new frame starts hidden.
    EXPECT_EQ(lua.Eval("Qgui.CreateFrame('A', root) == a, a.Component:IsShown()"), "true, false");

    // An empty name still makes a frame, but it is not filed in Qgui, so the script must keep the
    // returned value.
    lua.Run("unnamed = Qgui.CreateFrame('', frame)");
    EXPECT_EQ(lua.Eval("unnamed.Component:GetName(), Qgui[''], unnamed ~= a"), ", nil, true");
}

TEST_F(QguiTest, ANameTakenAgainInTheFrameOfItsDestructionKeepsTheNewFrame) {
    // The destruction finishes later than the call, while the name is free at once. When the first
    // frame finally goes, it must not clear the entry that by then belongs to the second.
    lua.Run("first = Qgui.CreateFrame('A', frame) Qgui.DestroyFrame('A') second = Qgui.CreateFrame('A', frame)");
    RunFrames();
    EXPECT_EQ(TakeCalls(), "A:gone");
    EXPECT_EQ(lua.Eval("Qgui.A == second, Qgui.A ~= first"), "true, true");

    // A name without a frame and a number are both ignored.
    lua.Run("Qgui.DestroyFrame('A') Qgui.DestroyFrame('nobody') Qgui.DestroyFrame(7)");
    RunFrames();
    EXPECT_EQ(lua.Eval("Qgui.A, Qgui.DestroyFrame()"), R"(error: Usage: DestroyFrame("frameName"))");
    EXPECT_EQ(lua.Eval("Qgui.A"), "nil");
}

TEST_F(QguiTest, EventsFromScriptsReachTheSubscribedFramesAtOnce) {
    lua.Run("a = Qgui.CreateFrame('A', frame) b = Qgui.CreateFrame('B', frame)");
    // No frame runs between these calls, so the events are delivered inside SendWdgtEvent. B
    // leaves before the second PING, which therefore reaches A alone.
    lua.Run("Qgui.SendWdgtEvent('PING') b.Component:UnregisterEvent('PING') Qgui.SendWdgtEvent('PING')");
    EXPECT_EQ(TakeCalls(), "A:PING, B:PING, A:PING");
    // Subscribing twice to one event still gives a single delivery.
    lua.Run("b.Component:RegisterEvent('PONG') b.Component:RegisterEvent('PONG') Qgui.SendWdgtEvent('PONG')");
    EXPECT_EQ(TakeCalls(), "B:PONG");

    EXPECT_EQ(lua.Eval("b.Component:RegisterEvent()"), R"(error: Usage: RegisterEvent("event"))");
    EXPECT_EQ(lua.Eval("b.Component.RegisterEvent(root, 'PONG')"),
              "error: invalid arguments to method: Frame:RegisterEvent");
}

TEST_F(QguiTest, TheFrameStackIsAPlainStackOfNames) {
    // The empty string and nil leave nothing on the stack: after 2 and a, the third pop is already
    // nil.
    lua.Run("Qgui.PushFrameStack('') Qgui.PushFrameStack(nil) Qgui.PushFrameStack('a') Qgui.PushFrameStack(2)");
    EXPECT_EQ(lua.Eval("Qgui.PopFrameStack(), Qgui.PopFrameStack(), Qgui.PopFrameStack()"), "2, a, nil");
}

TEST_F(QguiTest, AFrameShowsHidesAndTakesItsStrataByName) {
    lua.Run("f = Qgui.CreateFrame('A', frame).Component");
    // The camera is that of the UI scene, whose far plane lies at 10; the root is 1280 high.
    EXPECT_EQ(lua.Eval("f:GetFrameStrata(), f:GetFrameLevel(), f:IsShown()"), "0, 0, false");
    const Transform& frame = Node("A");
    // A hidden frame is parked behind the far plane. Half the root's height, 640, is one world
    // unit, so 640 * 11 lies one unit past the plane at 10.
    EXPECT_EQ(frame.LocalPosition(), Vec3(0, 0, 640 * 11));

    lua.Run("f:Show()");
    EXPECT_EQ(frame.LocalPosition(), Vec3(0));
    lua.Run("f:Show(0.5)");
    // The argument of Show is a depth in world units: 0.5 * 640 = 320.
    EXPECT_EQ(frame.LocalPosition(), Vec3(0, 0, 320));
    EXPECT_EQ(lua.Eval("f:IsShown(), f:Hide(), f:IsShown()"), "true, nil, false");

    lua.Run("f:SetFrameStrata('DIALOG') f:SetFrameLevel(3.9)");
    EXPECT_EQ(lua.Eval("f:GetFrameStrata(), f:GetFrameLevel()"), "DIALOG, 3");
    // The level 3.9 is cut to 3 and added to the 500 of the strata, giving 503.
    EXPECT_EQ(frame.GetGameObject().GetComponent<Panel>()->Depth(), 503);
    // Strata names are case-sensitive.
    EXPECT_THAT(lua.Eval("f:SetFrameStrata('dialog')"), StartsWith("error: [SafeCall] : exception \n"));

    // A wrong number of arguments yields the usage text, a self or value of the wrong kind the
    // other message. GetName words it differently from the other methods of the frame.
    const std::pair<const char*, const char*> kMisuses[] = {
        {"f:Hide(1)", "Usage: Hide()"},
        {"f:IsShown(1)", "Usage: IsShown()"},
        {"f:SetFrameStrata()", R"(Usage: SetFrameStrata("Strata"))"},
        {"f:SetFrameLevel()", R"(Usage: SetFrameLevel("frameLevel"))"},
        {"f.Hide(nil)", "invalid arguments to method: Frame:Hide"},
        {"f.Show(5)", "invalid arguments to method: Frame:Show"},
        {"f.IsShown({})", "invalid arguments to method: Frame:IsShown"},
        {"f:SetFrameLevel('high')", "invalid arguments to method: Frame:SetFrameLevel"},
        {"f.GetFrameStrata(false)", "invalid arguments to method: Frame:GetFrameStrata"},
        {"f.SetFrameStrata(1, 'LOW')", "invalid arguments to method: Frame:SetFrameStrata"},
        {"f.GetFrameLevel(nil)", "invalid arguments to method: Frame:GetFrameLevel"},
        {"f.UnregisterEvent({}, 'PING')", "invalid arguments to method: Frame:UnregisterEvent"},
        {"f.GetName(nil)", "invalid self to method: LuaToScriptObject:GetName"},
    };
    for (const auto& [call, message] : kMisuses) EXPECT_EQ(lua.Eval(call), std::string("error: ") + message) << call;
}

TEST_F(QguiTest, PointsAndTouchesGiveNoValueWithoutACameraOrATouch) {
    // select('#') distinguishes returning no value from returning nil.
    EXPECT_EQ(lua.Eval("select('#', Qgui.GetTouchPos()), select('#', Qgui.GetLastTouchPos())"), "0, 0");
    lua.Run("p = Qgui.WorldToScreenPoint({x = 0.5, y = -1, z = 0}) back = Qgui.ScreenToWorldPoint(p)");
    // The screen centre is (360, 640) and a world unit covers 640 pixels, so x = 360 + 0.5 * 640 =
    // 680 and y = 640 - 640 = 0.
    EXPECT_EQ(lua.Eval("p.x, p.y, back.x, back.y"), "680, 0, 0.5, -1");
    EXPECT_EQ(lua.Eval("Qgui.GetWdgtParent() == root"), "true");

    // The static needs no restoring here, because the fixture's Build sets it again for the next
    // test.
    K2UI2DParent::WdgtCamera = nullptr;
    EXPECT_EQ(lua.Eval("select('#', Qgui.WorldToScreenPoint(p)), select('#', Qgui.ScreenToWorldPoint(p))"), "0, 0");
}

class Snapshot : public QguiTest {
protected:
    // A red box 200 wide whose right half lies beyond the screen's right edge, with a child on a layer of its own,
    // under a green one of another panel.
    Snapshot() {
        Build(R"({"name": "Panel", "components": {"Panel": {}}, "children": [
            {"name": "Box", "position": [360, 0, 0], "components": {)" +
              Box(200, 100, "#ff0000") + R"(}, "children": [{"name": "Mark", "layer": "Wdgt"}]}]},
            {"name": "Cover", "components": {"Panel": {"depth": 5}}, "children": [
            {"name": "Green", "position": [360, 0, 0], "components": {)" +
              Box(200, 100, "#00ff00") + "}}]}");
        lua.Run("box = test.Find('UI/Panel/Box')");
    }
    std::string Folder() const { return Application::persistentDataPath + "/shots"; }
};

TEST_F(Snapshot, TheRectangleEndsAtTheScreensEdgeAndTheNameChoosesTheFormat) {
    const std::string png = Folder() + "/box.png";
    const std::string jpeg = Folder() + "/deep/photo.JPG";
    lua.Set("png", png);
    lua.Set("jpeg", jpeg);
    // The box spans 260 to 460 from the centre outwards to the right, or rather 200 wide around x
    // = 360, the screen's edge; 100 of its pixels are visible. Green covers it because the shot is
    // not isolated.
    EXPECT_EQ(lua.Eval("Qgui.ScreenSnapshot(box, png, true)"), "100, 100");
    EXPECT_THAT(Image::Decode(Files::Read(png)).Pixel(50, 50), LooksLike(kGreen));

    // The extension is matched regardless of case, so .JPG gives a file that is not a PNG.
    EXPECT_EQ(lua.Eval("Qgui.ScreenSnapshot(box, jpeg)"), "100, 100");
    EXPECT_FALSE(ImageFile::Inspect(Files::Read(jpeg)).isPng);
    // A nil object and a fifth argument, even a nil one, both make the call return no values.
    EXPECT_EQ(lua.Eval("select('#', Qgui.ScreenSnapshot(nil, png)), select('#', Qgui.ScreenSnapshot(box, png, false, "
                       "false, nil))"),
              "0, 0");
}

TEST_F(Snapshot, AnIsolatedShotGivesEveryObjectItsOwnLayerBack) {
    Camera& camera = *K2UI2DParent::WdgtCamera->GetCamera();
    // An isolated shot may change the layers and the camera's mask while it is taken; the mask is
    // kept here for comparison afterwards.
    const int mask = camera.cullingMask;
    lua.Set("file", Folder() + "/alone.png");
    EXPECT_EQ(lua.Eval("Qgui.ScreenSnapshot(box, file, true, true)"), "100, 100");
    // Red shows that the cover, which hides the box in an ordinary shot, was left out.
    EXPECT_THAT(Image::Decode(Files::Read(Folder() + "/alone.png")).Pixel(50, 50), LooksLike(kRed));
    // Panel shares the root's layer while Mark has layer 5, so putting a single layer back on the
    // whole branch would fail one of these checks.
    EXPECT_EQ(Node("Panel").GetGameObject().Layer(), mRoot->Layer());
    EXPECT_EQ(Node("Panel/Box/Mark").GetGameObject().Layer(), 5);
    EXPECT_EQ(camera.cullingMask, mask);
}

TEST_F(Snapshot, AnObjectOffTheScreenFailsAndWritesNothing) {
    // At x = 900 the box spans 800 to 1000, wholly past the edge at 360, so no rectangle is left
    // to save. The failure must leave the layers as they were.
    Node("Panel/Box").SetLocalPosition({900, 0, 0});
    lua.Set("file", Folder() + "/none.png");
    EXPECT_THAT(lua.Eval("Qgui.ScreenSnapshot(box, file, true, true)"), StartsWith("error: [SafeCall] : exception \n"));
    EXPECT_FALSE(Files::Exists(Folder() + "/none.png"));
    EXPECT_EQ(Node("Panel/Box/Mark").GetGameObject().Layer(), 5);
}

}  // namespace
}  // namespace veldrane::test
