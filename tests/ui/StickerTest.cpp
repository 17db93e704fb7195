/*
 * Checks widgets that place or size themselves from an area, from marker nodes or from another
 * widget, across several screen shapes. Each scene is built from text in which the stickers name
 * their container and markers, and frames must run before anything is measured. Expected values
 * are in the root's units, while the pixels of a screenshot are in those of the screen. The last
 * test covers draw order, where effects take their render queue from the widget above them.
 */
#include "platform/render/Collider.h"
#include "platform/render/Screen.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/widgets/DrawCall.h"
#include "platform/widgets/Panel.h"
#include "ui/UiScene.h"
#include "ui/stickers/DelegateSticker.h"
#include "ui/stickers/StretchedSticker.h"

namespace veldrane::test {
namespace {

class StickerTest : public UiScene {
protected:
    Vec2 SizeOf(std::string_view path) const { return {Get<Widget>(path).Width(), Get<Widget>(path).Height()}; }

    // The side doubles as the node's name, by which tests and other stickers find it. The scene
    // must also contain a node called Area. Depth 2 puts the red box above the covering picture.
    static std::string Pinned(std::string_view side, Vec2 padding) {
        return fmt::format(R"({{"name": "{0}", "components": {{{3},
            "DelegateSticker": {{"widgetContainer": "Area", "side": "{0}", "borderPadding": [{1}, {2}]}}}}}})",
                           side, padding.x, padding.y, Box(60, 60, "#ff0000", R"(, "depth": 2)"));
    }
};

TEST_F(StickerTest, LayoutHoldsOnEveryScreen) {
    struct Case {
        int width, height;
        // In the root's units.
        Vec2 area;
    };
    // The root divides the screen by the smaller of width / 720 and height / 1280. For 1080 by
    // 2400 that is 1.5, giving 720 by 1600; for 768 by 1024 it is 0.8, giving 960 by 1280.
    for (const Case& screen : {Case{720, 1280, {720, 1280}}, {1080, 2400, {720, 1600}}, {768, 1024, {960, 1280}}}) {
        SCOPED_TRACE(screen.width);
        Screen::SetSize(screen.width, screen.height);
        Build(fmt::format(R"({{"name": "Area", "components": {{"StretchedSticker": {{}}}}}}, {}, {}, {},
            {{"name": "Cover", "components": {{{}, "BoxCollider": {{}},
                "ResizeBoxSticker": {{"widgetContainer": "Area", "autoResizeBoxCollider": true}}}}}},
            {{"name": "Photo", "components": {{"WdgtLazyTexture": {{"mUri": "wide", "depth": 1}}, "WdgtPhotoFill": {{
                "Container": "Area", "topPosition": "Right", "bottomPosition": "Left", "scalingInt": "Landscape"}}}}}},
            {}, {{"name": "Tack", "position": [7, 0], "components": {{{}, "WdgtPhotoTack": {{
                "widgetContainer": "Area", "tackPosition": "Top", "tackingInt": "Vertical"}}}}}})",
                          Pinned("TopRight", {-40, -40}), Pinned("Left", {20, 0}), Pinned("Right", {-21, 0}),
                          Box(2, 2, "#00ff00"), Pinned("Top", {0, -100}), Box(60, 60, "#0000ff", R"(, "depth": 2)")));
        RunFrames(2);

        const Vec2 half = screen.area / 2.0f;
        EXPECT_THAT(Place("TopRight"), IsAt(half.x - 40, half.y - 40));
        // Takes only its height from the marker Top and keeps its own x of 7.
        EXPECT_THAT(Place("Tack"), IsAt(7, half.y - 100));
        EXPECT_THAT(SizeOf("Cover"), IsAt(screen.area.x + 8, screen.area.y + 8));
        EXPECT_THAT(Get<BoxCollider>("Cover").size, IsAt(screen.area.x + 8, screen.area.y + 8));
        // The markers are inset by 20 and 21, so at 720 they stand 679 apart, and the photo takes
        // the even width of 680. Its height stays at the picture's 50.
        EXPECT_THAT(SizeOf("Photo"), IsAt(screen.area.x - 40, 50));
        EXPECT_FALSE(Node("Left").GetGameObject().ActiveSelf());

        const Image picture = Screenshot(fmt::format("stickers-{}", screen.width));
        EXPECT_THAT(picture.Pixel(0, 0), LooksLike(kGreen));
        // The red box covers 10 to 70 units from the corner. At the three scales 30 pixels are 30,
        // 20 and 37.5 units, so the sample falls inside it each time.
        EXPECT_THAT(picture.Pixel(screen.width - 30, screen.height - 30), LooksLike(kRed));
    }
}

// The area is the root less its padding: 720 - 21 = 699 at first and 960 - 21 = 939 after the
// resize. The last argument makes a listener fire a single time. "once" comes first although it
// was added second, because stretched listeners run before the after-stretched ones, and frames
// without a change add no notice.
TEST_F(StickerTest, MeasuresAgainOnAResizeAndALateStickerCatchesUp) {
    Build(R"({"name": "Area", "components": {"StretchedSticker": {"borderPadding": [21, 40]}}},
             {"name": "Late", "active": false, "components": {"DelegateSticker": {"widgetContainer": "Area", "side": "Right"}}})");
    auto& area = Get<StretchedSticker>("Area");
    std::string notices;
    area.AddOnAfterStretched(
        *mRoot, [&] { notices += fmt::format("{}x{} ", area.rawWidth(), area.rawHeight()); }, false);
    area.AddOnStretched(*mRoot, [&] { notices += "once "; }, true);
    RunFrames(2);
    Screen::SetSize(768, 1024);
    RunFrames(2);
    EXPECT_EQ(notices, "once 699x1240 939x1240 ");

    // 469.5 goes to the even neighbour.
    Node("Late").GetGameObject().SetActive(true);
    // Half of the new width of 939, which was measured while this sticker was inactive.
    EXPECT_THAT(Place("Late"), IsAt(470, 0));
}

// The markers span 600 by 1000 around (10, 50), which becomes the view's place and its clip size.
// The touch area is 20 larger across the scrolling axis. Content starts 105 inside the leading
// edge, as in -300 + 105 = -195 or 500 - 105 = 395, and VerticalBottom mirrors the latter. Map
// leaves the bar and the content as the scene placed them.
TEST_F(StickerTest, FitsAScrollViewBetweenTwoMarkers) {
    struct Case {
        const char* constraint;
        Vec2 drag, barPlace, barSize, content;
    };
    const Case cases[] = {
        {"Horizontal", {600, 1020}, {-105, 0}, {600, 2}, {-195, 0}},
        {"HorizontalCenter", {600, 1020}, {-105, 0}, {600, 2}, {0, 0}},
        {"Vertical", {620, 1000}, {0, 111}, {2, 1000}, {0, 395}},
        {"VerticalBottom", {620, 1000}, {0, 111}, {2, 1000}, {0, -395}},
        {"Map", {600, 1020}, {0, 0}, {9, 9}, {1, 1}},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.constraint);
        Build(fmt::format(R"({{"name": "Area", "components": {{"StretchedSticker": {{}}}}}},
            {{"name": "High", "position": [310, 550]}}, {{"name": "Low", "position": [-290, -450]}},
            {{"name": "S", "components": {{
                "K7SVSettings": {{"TopSticker": "S/View", "TabBarIn": "S/View/Bar", "tabGo": "S/View/Tab", "dragInst": "S/View"}},
                "ConstraintSticker": {{"widgetContainer": "Area", "kTopPosition": "High", "kBottomPosition": "Low",
                                      "kConstraint": "{}"}}}},
              "children": [{{"name": "View", "components": {{"Panel": {{"clipping": "Soft", "clipSoftness": [0, 4]}},
                                                           "K7UIScrollView": {{}}, "BoxCollider": {{}}}},
                "children": [{{"name": "Bar", "components": {{"Widget": {{"width": 9, "height": 9}}}}}},
                             {{"name": "Tab", "position": [1, 1]}}]}}]}})",
                          expected.constraint));
        RunFrames(2);
        EXPECT_THAT(Place("S/View"), IsAt(10, 50));
        EXPECT_EQ(Get<Panel>("S/View").BaseClipRegion(), Vec4(0, 0, 600, 1000));
        EXPECT_EQ(Vec2(Get<BoxCollider>("S/View").size), expected.drag);
        EXPECT_EQ(Place("S/View/Bar"), expected.barPlace);
        EXPECT_EQ(SizeOf("S/View/Bar"), expected.barSize);
        EXPECT_EQ(Place("S/View/Tab"), expected.content);
    }
}

TEST_F(StickerTest, RenderersFollowTheQueueOfTheirWidget) {
    mContent.Asset("glow", R"({"type": "Material"})");
    Build(fmt::format(R"({{"name": "Card", "components": {{{}}}, "children": [
        {{"name": "Fx", "components": {{"SortedBehavior": {{"includedChildren": true, "adjust": 1}}}}, "children": [
            {{"name": "Lit", "components": {{"SpriteRenderer": {{"material": "glow"}}}}}},
            {{"name": "Bare", "components": {{"SpriteRenderer": {{}}}}}}]}}]}})",
                      Box(50, 50, "#ff0000")));
    RunFrames(4);
    const int inFront = Get<Widget>("Card").GetDrawCall()->RenderQueue() + 1;
    EXPECT_EQ(Get<SpriteRenderer>("Card/Fx/Lit").SharedMaterial()->renderQueue, inFront);
    EXPECT_EQ(Get<SpriteRenderer>("Card/Fx/Bare").renderQueue, inFront);
    // The shared asset must keep its unset queue: the sprite changes a material of its own, or
    // every other user of the asset would change its order too.
    EXPECT_EQ(Orlin::AssetBundleManager::Load<Material>("glow")->renderQueue, Material::kNoQueue);
}

}  // namespace
}  // namespace veldrane::test
