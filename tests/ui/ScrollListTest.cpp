/*
 * Exercises a clipped scroll view and the two layouts that can fill it, a stacked list and a grid.
 * BuildList creates the view, a collider that takes the touches and the list. The tests then feed
 * in input, let frames run, and read the result through Scrolled or from a screenshot. Layout
 * tests place the nodes without any view. Input is handled over several frames, so positions at
 * rest are read only after simulated seconds have passed.
 */
#include "platform/input/Input.h"
#include "platform/widgets/Panel.h"
#include "ui/UiScene.h"
#include "ui/scroll/K7UIGrid.h"
#include "ui/scroll/K7UIScrollObjects.h"
#include "ui/scroll/K7UIScrollView.h"
#include "ui/scroll/SpringScroll.h"

#include <fmt/ranges.h>

namespace veldrane::test {
namespace {

// Rows of 100 in a view from y = -200 to 200. At rest the first row touches its top.
class ScrollListTest : public UiScene {
protected:
    // Even rows are red and odd ones green, so that a screenshot shows which row is where. The
    // list stands at y = 150, which puts the first row between 100 and 200. The text in viewFields
    // is spliced in behind another field and must begin with a comma.
    void BuildList(int rows, std::string_view viewFields = "") {
        std::vector<std::string> children;
        for (int i = 0; i < rows; ++i) {
            children.push_back(fmt::format(R"({{"name": "{}", "components": {{{}}}}})", i,
                                           Box(300, 100, i % 2 ? "#00ff00" : "#ff0000")));
        }
        Build(fmt::format(R"({{"name": "View", "components": {{
                "Panel": {{"clipping": "Soft", "clipRegion": [0, 0, 400, 400], "clipSoftness": [0, 0]}},
                "K7UIScrollView": {{"scale": [0, 1, 0] {}}}}},
            "children": [
                {{"name": "Drag", "components": {{"BoxCollider": {{"size": [400, 400, 0]}}, "K7UIDragScrollView": {{}}}}}},
                {{"name": "List", "position": [0, 150], "components": {{"K7UIScrollObjects": {{}}}}, "children": [{}]}}]}})",
                          viewFields, fmt::join(children, ",")));
        List().Init();
        List().RepositionNow();
        RunFrames(2);
    }

    K7UIScrollView& View() const { return Get<K7UIScrollView>("View"); }
    K7UIScrollObjects& List() const { return Get<K7UIScrollObjects>("View/List"); }
    // Distance from the starting place at 150; positive once later rows have moved up into view.
    float Scrolled() const { return Place("View/List").y - 150; }
};

TEST_F(ScrollListTest, FollowsTheFingerCoastsAndIsClipped) {
    BuildList(30);
    std::string events;
    List().onDragWhenStarted = [&] { events += "started "; };
    List().onDragWhenFinished = [&] { events += "finished"; };

    // The first move only starts the drag.
    Press(At(0, -150));
    MoveTo(At(0, -100));
    // The finger also drifts sideways, which the view's scale of 0 on x must suppress.
    for (const float y : {-70, -40, -10, 20, 50}) MoveTo(At(y, y));
    EXPECT_THAT(Place("View/List"), IsAt(0, 300, 1));

    // Scrolled by 150, row i is centred on 300 - 100 * i. Row 1 therefore covers y = 190 in green
    // and row 2 covers 100 in red. Rows also lie at 210 and -210, but outside the clip region.
    const Image screen = Screenshot("list-dragged");
    EXPECT_THAT(ColorAt(screen, 0, 190), LooksLike(kGreen));
    EXPECT_THAT(ColorAt(screen, 0, 100), LooksLike(kRed));
    EXPECT_THAT(ColorAt(screen, 0, 210), LooksLike(kNothing));
    EXPECT_THAT(ColorAt(screen, 0, -210), LooksLike(kNothing));

    // Each move adds 30 * 0.469 to a momentum that keeps 0.858 a frame: 45.5 after five. It carries 6.64 times as far,
    // less the 42.5 that are left when it comes to rest at 0.01 world units.
    Release(At(50, 50));
    RunSeconds(2);
    EXPECT_NEAR(Scrolled(), 150 + 262, 6);
    EXPECT_EQ(Scrolled(), std::floor(Scrolled()));
    EXPECT_EQ(events, "started finished");

    const size_t allocations = AllocationCount();
    const float rest = Scrolled();
    RunSeconds(1);
    EXPECT_EQ(Scrolled(), rest);
    EXPECT_EQ(AllocationCount(), allocations);
}

// Six rows make 600 in a view of 400, so the list can scroll from 0 to 200. Pulled down at the
// top, the first 20 count in full, because the list is still within bounds, and the next four
// moves of 20 count half: -20 - 4 * 10 = -60.
TEST_F(ScrollListTest, ResistsBeyondItsEndsAndSpringsBack) {
    BuildList(6);
    Press(At(0, 190));
    for (const float y : {140, 120, 100, 80, 60, 40}) MoveTo(At(0, y));
    EXPECT_NEAR(Scrolled(), -20 - 4 * 10, 1);
    Release(At(0, 40));
    // After five frames the list must still be on its way, as the return is gradual.
    RunFrames(5);
    EXPECT_LT(Scrolled(), -5);
    RunSeconds(2);
    EXPECT_NEAR(Scrolled(), 0, 1);

    Drag(At(0, -190), At(0, 400), 6);
    RunSeconds(3);
    EXPECT_NEAR(Scrolled(), 200, 1);
    EXPECT_FALSE(Get<SpringScroll>("View").IsEnabled());
}

TEST_F(ScrollListTest, WithoutASpringItStopsAtTheEdgeAndContentThatFitsCanBeLocked) {
    BuildList(6, R"(, "dragEffect": "Momentum")");
    Press(At(0, 190));
    for (const float y : {140, 90, 40}) MoveTo(At(0, y));
    EXPECT_EQ(Scrolled(), 0);
    Release(At(0, 40));

    BuildList(3, R"(, "disableDragIfFits": true)");
    Drag(At(0, -190), At(0, 100));
    EXPECT_EQ(Scrolled(), 0);
    EXPECT_FALSE(View().shouldMoveVertically());
}

TEST_F(ScrollListTest, TheWheelScrollsOnlyWithAFactor) {
    for (const float factor : {0.0f, 3.0f}) {
        BuildList(30, fmt::format(R"(, "scrollWheelFactor": {})", factor));
        InputFeed::MouseMove(At(0, factor));
        InputFeed::Wheel(-1);
        RunSeconds(2);
        EXPECT_EQ(Scrolled() > 0, factor > 0);
    }
}

// Fractions are kept between moves while the position is floored: -0.25 shows as -1, and 0.25 +
// 0.75 reaches a whole pixel, so y goes from 150 to 151. The NaN has to be dropped, or every later
// sum would be NaN too.
TEST_F(ScrollListTest, DeliversWholePixelsRoundedDown) {
    BuildList(6);
    View().MoveRelative({-0.25f, 0.25f, 5});
    EXPECT_EQ(List().GetTransform().LocalPosition(), Vec3(-1, 150, 0));
    View().MoveRelative({NAN, 0, 0});
    View().MoveRelative({0.25f, 0.75f, 0});
    EXPECT_THAT(Place("View/List"), IsAt(0, 151));
}

// Item 3 can go to the top at 300, but item 9 stops at 10 * 100 - 400 = 600, where the last row
// meets the bottom edge. Unlike the pager's, an index outside the list throws.
TEST_F(ScrollListTest, JumpsToAnItemWithinThePanel) {
    BuildList(10);
    List().RestrainScroll(3);
    EXPECT_EQ(Scrolled(), 300);
    List().RestrainScroll(9);
    EXPECT_EQ(Scrolled(), 600);
    EXPECT_THROW(List().RestrainScroll(10), ClientException);
    EXPECT_THROW(List().RestrainScroll(-1), ClientException);
    List().ResetPosition(true);
    EXPECT_EQ(Scrolled(), 0);
}

// A soft edge of 4 that the panel does not pad, and drags only for a list that does not fit: with the first row at the
// top of the view, a list no taller than the view stays put under a drag, and a taller one pulled down springs back.
TEST_F(ScrollListTest, RestsWithItsFirstRowAtTheTopOfASoftViewThatDoesNotPad) {
    struct Case {
        int rows;
        float fromY, toY;
    };
    // Four rows fill the 400 exactly and still count as fitting; taking the soft edge off the view
    // would make them too tall. The six rows must stay last, because the code after the loop goes
    // on with that list.
    for (const auto& [rows, fromY, toY] :
         {Case{3, 100, 40}, Case{3, -100, -40}, Case{4, 100, 40}, Case{4, -100, -40}, Case{6, 100, 40}}) {
        const std::string what = fmt::format("{} rows from {}", rows, fromY);
        BuildList(rows, R"(, "disableDragIfFits": true)");
        Get<Panel>("View").SetClipSoftness({0, 4});
        Get<Panel>("View").SetSoftBorderPadding(false);
        List().ResetPosition(true);
        EXPECT_EQ(Scrolled(), 0) << what;
        EXPECT_EQ(View().shouldMove(), rows > 4) << what;

        Drag(At(0, fromY), At(0, toY), 6);
        if (rows <= 4) EXPECT_EQ(Scrolled(), 0) << what;
        RunSeconds(2);
        EXPECT_NEAR(Scrolled(), 0, 1) << what;
    }
    // The longer one still scrolls on.
    Drag(At(0, -100), At(0, -40), 6);
    RunSeconds(2);
    EXPECT_GT(Scrolled(), 40);
}

TEST_F(ScrollListTest, SurvivesACallbackThatDestroysTheScreenInMidDrag) {
    BuildList(10);
    // Destroys the list that owns this very callback while it runs, and the rest of the drag then
    // goes on without a view.
    List().onDragWithinBounds = [this] { DestroyNow(&View().GetGameObject()); };
    Drag(At(0, -150), At(0, 150));
    EXPECT_EQ(mRoot->GetTransform().Find("View"), nullptr);
}

// Names compare as text without regard to case, giving A10, a9, B: "1" sorts before "9", and a
// capital B does not come ahead of a9. The tagged and the inactive child take up no place.
TEST_F(ScrollListTest, StacksRowsOfUnequalHeightByName) {
    for (const auto& [direction, second, third] : {std::tuple("Down", -130, -200), {"Up", 110, 180}}) {
        Build(fmt::format(R"({{"name": "L", "components": {{
                "K7UIScrollObjects": {{"padding": 10, "sorted": true, "direction": "{}"}}}}, "children": [
            {{"name": "B", "components": {{"Widget": {{"height": 80}}}}}},
            {{"name": "a9", "scale": 0.5, "components": {{"Widget": {{"height": 100}}}}}},
            {{"name": "a1", "tag": "HideWithIn"}}, {{"name": "a2", "active": false}},
            {{"name": "A10", "components": {{"Widget": {{"height": 100}}}}}}]}})",
                          direction));
        Get<K7UIScrollObjects>("L").RepositionNow();
        EXPECT_THAT((std::array{Place("L/A10").y, Place("L/a9").y, Place("L/B").y}), ElementsAre(0, second, third));
    }
}

TEST_F(ScrollListTest, AGridFillsCellsAroundItsPivotOrSnapsToThem) {
    const auto build = [this](std::string_view fields) {
        Build(fmt::format(R"({{"name": "G", "components": {{"K7UIGrid": {{"cellWidth": 100, "cellHeight": 50, {}}}}},
            "children": [{{"name": "0", "position": [250, 0]}}, {{"name": "hidden", "active": false}},
                         {{"name": "1", "position": [350, -30]}}, {{"name": "2"}}, {{"name": "3"}}, {{"name": "4"}}]}})",
                          fields));
        RunFrames(2);
    };
    // Five visible children in lines of two need 2 columns and 3 rows. Child 3 is at (100, -50)
    // before the pivot, and centring adds (-50, 50), which gives (50, 0). The hidden child gets no
    // cell but is shifted as well.
    build(R"("maxPerLine": 2, "pivot": "Center")");
    EXPECT_THAT(Place("G/3"), IsAt(50, 0));
    EXPECT_THAT(Place("G/4"), IsAt(-50, -50));
    EXPECT_THAT(Place("G/hidden"), IsAt(-50, 50));

    // Halves snap to the even cell: 250 / 100 = 2.5 becomes 2 and 3.5 becomes 4, while -30 / 50 =
    // -0.6 becomes -1.
    build(R"("arrangement": "CellSnap")");
    EXPECT_THAT(Place("G/0"), IsAt(200, 0));
    EXPECT_THAT(Place("G/1"), IsAt(400, -50));

    // Columns fill first here: child 4 is the second in the second column. With child 0 removed it
    // moves up to the top of that column, yet child 1 still reports index 1.
    build(R"("arrangement": "Vertical", "maxPerLine": 3)");
    EXPECT_THAT(Place("G/4"), IsAt(100, -50));
    auto& grid = Get<K7UIGrid>("G");
    EXPECT_FALSE(grid.RemoveChild(&Node("G/hidden")));
    EXPECT_TRUE(grid.RemoveChild(&Node("G/0")));
    EXPECT_THAT(Place("G/4"), IsAt(100, 0));
    EXPECT_EQ(grid.GetIndex(&Node("G/1")), 1);
    EXPECT_EQ(grid.GetChild(5), nullptr);
    EXPECT_THROW(grid.GetChild(-1), ClientException);
}

}  // namespace
}  // namespace veldrane::test
