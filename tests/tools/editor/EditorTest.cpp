/*
 * Checks the level editor from its shape and brush rules up to saving, scripts and mouse input.
 * The first two tests call static functions and need no scene. The others share a fixture that
 * spawns a small editor screen and fills BubbleGlobal with two levels; they act through the scene,
 * its BubbleCreator or Lua, and look at the board's grid, the brush, the package or its file.
 * Level numbers given to the scene and the scripts count from 1, while LEVEL::num and the index in
 * GetLevels count from 0.
 */
#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/bubble/BubbleWidget.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/widgets/controls/EventCamera.h"
#include "platform/widgets/controls/EventListener.h"
#include "platform/widgets/controls/InputField.h"
#include "puzzle/board/BubblesFooter.h"
#include "puzzle/board/CrossBoard.h"
#include "puzzle/level/BubbleGlobal.h"
#include "support/Engine.h"
#include "support/GameContent.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"
#include "tools/editor/BubbleCreatorScene.h"

#include <gmock/gmock.h>

namespace veldrane::test {
namespace {

using BubbleData::Bubble;
using Pattern = BubbleCreator::Pattern;
using testing::ElementsAre;
using testing::ElementsAreArray;

// The shapes of the shortcut keys, row by row: first and last column.
struct ShapeRow {
    int y, first, last;
};
struct ShapeCase {
    BOARD_SHAPE shape;
    int size;
    std::vector<ShapeRow> rows;
};

// Goes row by row and left to right, the order into which OnBoard sorts, so the two lists can be
// compared as they are.
std::vector<BlockPoint> Expand(const std::vector<ShapeRow>& rows) {
    std::vector<BlockPoint> cells;
    for (const auto& [y, first, last] : rows) {
        for (int x = first; x <= last; ++x) cells.push_back({x, y});
    }
    return cells;
}

// Works on its own copy. Drops the cells outside the board and sorts the rest by row, then column,
// since the order in which ShapeCells gives them is not under test. Duplicates are kept, so a cell
// produced twice makes the comparison fail.
std::vector<BlockPoint> OnBoard(std::vector<BlockPoint> cells) {
    std::erase_if(cells, [](BlockPoint cell) { return !BubbleCreator::IsOnBoard(cell); });
    std::ranges::sort(cells, [](BlockPoint a, BlockPoint b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); });
    return cells;
}

TEST(EditorShapesTest, TheShortcutShapesHaveTheirCells) {
    // The hexagon of size 4 spans rows 2 to 10, four on either side of row 6, and widens from five
    // cells in row 2 to nine in row 6.
    const ShapeCase cases[] = {
        {BOARD_SHAPE::HEXAGON,
         4,
         {{2, 3, 7}, {3, 2, 7}, {4, 2, 8}, {5, 1, 8}, {6, 1, 9}, {7, 1, 8}, {8, 2, 8}, {9, 2, 7}, {10, 3, 7}}},
        {BOARD_SHAPE::TRIANGLE,
         3,
         {{3, 1, 8}, {4, 1, 9}, {5, 1, 8}, {6, 2, 8}, {7, 2, 7}, {8, 3, 7}, {9, 3, 6}, {10, 4, 6}, {11, 4, 5}}},
        {BOARD_SHAPE::STAR,
         3,
         {{1, 4, 5},
          {2, 4, 6},
          {3, 1, 8},
          {4, 1, 9},
          {5, 1, 8},
          {6, 2, 8},
          {7, 1, 8},
          {8, 1, 9},
          {9, 1, 8},
          {10, 4, 6},
          {11, 4, 5}}},
        {BOARD_SHAPE::CIRCLE,
         4,
         {{2, 4, 6}, {3, 2, 7}, {4, 2, 8}, {5, 1, 8}, {6, 2, 8}, {7, 1, 8}, {8, 2, 8}, {9, 2, 7}, {10, 4, 6}}},
        {BOARD_SHAPE::DIAMOND,
         3,
         {{0, 5, 5},
          {1, 4, 5},
          {2, 4, 6},
          {3, 3, 6},
          {4, 3, 7},
          {5, 2, 7},
          {6, 2, 8},
          {7, 2, 7},
          {8, 3, 7},
          {9, 3, 6},
          {10, 4, 6},
          {11, 4, 5},
          {12, 5, 5}}},
        {BOARD_SHAPE::PARALLELOGRAM, 3, {{3, 3, 8}, {4, 3, 9}, {5, 2, 8}, {6, 2, 8}, {7, 1, 7}, {8, 1, 7}, {9, 0, 6}}},
        {BOARD_SHAPE::RECTANGLE,
         4,
         {{2, 1, 9}, {3, 1, 8}, {4, 1, 9}, {5, 1, 8}, {6, 1, 9}, {7, 1, 8}, {8, 1, 9}, {9, 1, 8}, {10, 1, 9}}},
    };
    for (const ShapeCase& shape : cases) {
        EXPECT_EQ(OnBoard(BubbleCreator::ShapeCells(shape.shape, shape.size)), Expand(shape.rows))
            << static_cast<int>(shape.shape);
    }
    // Row 3 has six cells and the six rows after it have seven: 6 + 6 * 7 = 48.
    EXPECT_EQ(OnBoard(BubbleCreator::ShapeCells(BOARD_SHAPE::PARALLELOGRAM, 3)).size(), 48U);
    EXPECT_EQ(BubbleCreator::GetMaxShapeSize(BOARD_SHAPE::CUSTOM), 0);
}

TEST(EditorBrushTest, KeysStepTheBrushAsTheDesignerExpects) {
    // F walks the first colour of a plain bubble two steps at a time.
    Bubble brush{0, 0, 0, BubbleType::Normal};
    // The tens move by two and wrap after 70: 60 goes over 70 to 10, and 70 goes over 10 to 20.
    // The eighth press is back at 20, so the walk repeats after seven.
    std::vector<int> codes;
    for (int i = 0; i < 8; ++i) {
        BubbleCreatorScene::ApplyBrushKey(Key::F, brush);
        codes.push_back(brush.c);
    }
    EXPECT_THAT(codes, ElementsAre(20, 40, 60, 10, 30, 50, 70, 20));

    // The field applies is what ApplyBrushKey has to return. Where it is false, after equals
    // before, so a refused key must also leave the brush alone.
    struct Case {
        Key key;
        Bubble before;
        bool applies;
        Bubble after;
    };
    // C moves the units digit, so 23 becomes 24 and 26 wraps to 20, while the single colour 3 is
    // refused. A switches a type between its enabled and disabled form, and B goes from Wood to
    // LargeBalloon to Normal. G takes a Wood from 4 to 0 but refuses an IceCube with the same
    // code.
    const Case cases[] = {
        {Key::C, {0, 0, 3, BubbleType::Normal}, false, {0, 0, 3, BubbleType::Normal}},
        {Key::C, {0, 0, 23, BubbleType::Normal}, true, {0, 0, 24, BubbleType::Normal}},
        {Key::C, {0, 0, 26, BubbleType::Normal}, true, {0, 0, 20, BubbleType::Normal}},
        {Key::C, {0, 0, 99, BubbleType::Normal}, true, {0, 0, 71, BubbleType::Normal}},
        {Key::F, {0, 0, 99, BubbleType::Normal}, true, {0, 0, 27, BubbleType::Normal}},
        {Key::C, {0, 0, 6, BubbleType::Wing}, true, {0, 0, 0, BubbleType::Wing}},
        {Key::C, {0, 0, 2, BubbleType::Wood}, false, {0, 0, 2, BubbleType::Wood}},
        {Key::A, {0, 0, 1, BubbleType::GhostEnable}, true, {0, 0, 1, BubbleType::GhostDisable}},
        {Key::A, {0, 0, 1, BubbleType::SpikeDisable}, true, {0, 0, 1, BubbleType::SpikeEnable}},
        {Key::B, {0, 0, 2, BubbleType::Wood}, true, {0, 0, 2, BubbleType::LargeBalloon}},
        {Key::B, {0, 0, 2, BubbleType::LargeBalloon}, true, {0, 0, 2, BubbleType::Normal}},
        {Key::V, {0, 0, 3, BubbleType::IceCube}, true, {0, 0, 0, BubbleType::IceCube}},
        {Key::G, {0, 0, 4, BubbleType::Wood}, true, {0, 0, 0, BubbleType::Wood}},
        {Key::G, {0, 0, 4, BubbleType::IceCube}, false, {0, 0, 4, BubbleType::IceCube}},
    };
    for (const Case& test : cases) {
        Bubble brush = test.before;
        EXPECT_EQ(BubbleCreatorScene::ApplyBrushKey(test.key, brush), test.applies) << test.before.c;
        EXPECT_EQ(brush, test.after) << test.before.c;
    }
}

// An editor scene on the sample game's templates, with a package of two levels.
class EditorTest : public testing::Test {
protected:
    // The members lua and log are constructed before this body runs, so errors logged during the
    // setup are captured as well and reach the check in the destructor.
    EditorTest() {
        StartGameContent();
        BubbleGlobal::m_dir_package = Application::persistentDataPath + "/bubble-package/";
        BubbleGlobal::mPackageName = "NOVICE";
        BubbleGlobal::SetLevels({Level(0, {{0, 0, 1, BubbleType::Normal}}), Level(1, {})});
        // The paths in the components lead to nodes of this same tree, so moving or renaming a
        // node means changing them too. High and Low lie 600 - (-140) = 740 apart, which is the
        // height of Area.
        const GameObject& screen = Spawn(R"({
            "name": "UI", "layer": "Wdgt", "components": {"UiRoot": {}, "Panel": {}},
            "children": [
              {"name": "Camera", "components": {"Camera": {}, "EventCamera": {}}},
              {"name": "Editor",
               "components": {"BubbleCreatorScene": {
                 "drawControl": "./Top/Board", "colorControl": "./Colors", "starGainControl": "./Inputs"}},
               "children": [
                 {"name": "Screen", "components": {"StretchedSticker": {}}},
                 {"name": "High", "position": [0, 600], "components": {"Widget": {"width": 2, "height": 2}}},
                 {"name": "Low", "position": [0, -140], "components": {"Widget": {"width": 2, "height": 2}}},
                 {"name": "Top", "children": [
                   {"name": "Board",
                    "components": {"CrossBoard": {"topPosition": "../../High", "bottomPosition": "../../Low",
                                                  "Container": "../../Screen", "TopSticker": "..",
                                                  "drawBoard": "./Draw", "editorBoard": "./Area"}},
                    "children": [{"name": "Area", "components": {"Widget": {"width": 720, "height": 740}}},
                                 {"name": "Draw"}]}]},
                 {"name": "Colors", "children": [{"name": "ClickGreen"}, {"name": "ClickRope"}]},
                 {"name": "Inputs", "children": [
                   {"name": "RemainInput", "components": {"InputField": {"value": "30"}}},
                   {"name": "StarInput-1", "components": {"InputField": {"value": "0"}}},
                   {"name": "StarInput-2", "components": {"InputField": {"value": "0"}}},
                   {"name": "StarInput-3", "components": {"InputField": {"value": "0"}}}]}]}]})");
        scene = screen.GetTransform().Find("Editor")->GetGameObject().GetComponent<BubbleCreatorScene>();
        K2UI2DParent::WdgtCamera = screen.GetComponentInChildren<EventCamera>();
        board = scene->mCreator.editCtrl;
        RunFrames();
    }

    // Members are destroyed after this body, so log still exists here. An error logged during a
    // test and not taken fails it, even when its own checks hold.
    ~EditorTest() override { EXPECT_THAT(log.TakeErrors(), testing::IsEmpty()); }

    static BubbleData::LEVEL Level(int num, std::vector<Bubble> bubbles) {
        BubbleData::LEVEL level;
        level.num = num;
        level.bubbles = std::move(bubbles);
        level.boardCondition.color = {0, 1, 2};
        level.boardCondition.startColor = {0, 1, 2, 0, 1};
        level.boardCondition.starScore = {100, 200, 300};
        return level;
    }

    void Brush(int c, int t) { scene->mCreator.currentBubble = {0, 0, c, t}; }
    // Gives -1 for an empty cell, so a bubble that was not painted shows up as a wrong code and
    // not as a null access.
    int CodeAt(int x, int y) const {
        const Ref<BubbleWidget> item = board->grid.Peek(x, y);
        return item ? item->mBubbleInfo.c : -1;
    }

    LuaHost lua{{BubbleCreatorScene::Register}};
    LogCapture log;
    Ref<BubbleCreatorScene> scene;
    Ref<CrossBoard> board;
};

TEST_F(EditorTest, APlainBrushAddsASecondColourToAPlainBubble) {
    scene->LoadLevelDraw(2);
    BubbleCreator& creator = scene->mCreator;
    struct Case {
        int have, brush, result;
    };
    // Colours 0 and 1 give 20 in either order. A repeated colour, the random code and a bubble
    // that already has two colours change nothing, while a brush of 45 replaces the code whole.
    for (const auto& [have, brush, result] : {Case{0, 1, 20}, Case{1, 0, 20}, Case{0, 0, 0}, Case{20, 3, 20},
                                              Case{2, ColorCode::kRandom, 2}, Case{2, 45, 45}}) {
        Brush(have, BubbleType::Normal);
        // The cases share one cell. Without clearing it, the first colour would mix with the
        // bubble left by the case before.
        creator.Erase({4, 4}, Pattern::Cell);
        creator.Paint({4, 4}, Pattern::Cell);
        Brush(brush, BubbleType::Normal);
        creator.Paint({4, 4}, Pattern::Cell);
        EXPECT_EQ(CodeAt(4, 4), result) << have << " + " << brush;
    }
}

TEST_F(EditorTest, ACoverNeedsABubbleThatTakesOne) {
    scene->LoadLevelDraw(2);
    BubbleCreator& creator = scene->mCreator;
    Brush(0, BubbleType::Wing);
    creator.Paint({1, 0}, Pattern::Cell);
    Brush(0, BubbleType::GhostEnable);
    creator.Paint({2, 0}, Pattern::Cell);
    Brush(0, BubbleType::Spike);
    creator.Paint({3, 0}, Pattern::Cell);
    Brush(0, BubbleType::Normal);
    creator.Paint({4, 0}, Pattern::Cell);

    // Cell 0 is empty, 1 holds a Wing and 2 a ghost, so the rope is refused three times. Of the
    // two leaves, the Spike at 3 refuses one and the Normal bubble at 4 takes the other.
    Brush(0, BubbleType::Rope);
    for (const int x : {0, 1, 2}) creator.Paint({x, 0}, Pattern::Cell);
    Brush(0, BubbleType::Leaves);
    creator.Paint({3, 0}, Pattern::Cell);
    creator.Paint({4, 0}, Pattern::Cell);
    ASSERT_EQ(creator.GetCovers().size(), 1U);
    EXPECT_EQ(creator.GetCovers()[0], (Bubble{4, 0, 0, BubbleType::Leaves}));

    // An orphaned cover is not saved.
    Brush(0, BubbleType::Normal);
    creator.Erase({4, 0}, Pattern::Cell);
    EXPECT_THAT(creator.GetCovers(), testing::IsEmpty());
}

TEST_F(EditorTest, TwoRowsMoveAndTheBrushStaysAsChosen) {
    scene->LoadLevelDraw(2);
    BubbleCreator& creator = scene->mCreator;
    // The remainder gives the rows the colours 4, 5, 0, 6, 0 and 1, which show after a move where
    // a bubble came from.
    for (const int y : {4, 5, 7, 97, 98, 99}) {
        Brush(y % 7, BubbleType::Normal);
        creator.Paint({0, y}, Pattern::Cell);
    }
    Brush(3, BubbleType::Normal);
    creator.InsertTwoRows({0, 5});
    // This second call does nothing, as the cell is the one just edited. The first has moved row 5
    // to 7, 7 to 9 and 97 to 99, while row 4, before the cell, stays.
    creator.InsertTwoRows({0, 5});
    const auto rows = [&] {
        std::vector<std::pair<int, int>> found;
        for (const Bubble& record : creator.GetBubbles()) found.emplace_back(record.y, record.c);
        return found;
    };
    // Once only, while the mouse stays on the cell; rows 98 and 99 fall off.
    EXPECT_THAT(rows(), ElementsAre(std::pair(4, 4), std::pair(7, 5), std::pair(9, 0), std::pair(99, 6)));
    EXPECT_EQ(creator.currentBubble, (Bubble{0, 0, 3, BubbleType::Normal}));

    // Forgetting the last cell lets an edit at the same place through again. DeleteTwoRows then
    // takes out the empty rows 5 and 6: 7 returns to 5, 9 to 7 and 99 to 97. The bubbles pushed
    // off the end by the insertion do not come back.
    creator.editPrevPoint = {-1, -1};
    creator.DeleteTwoRows({0, 5});
    EXPECT_THAT(rows(), ElementsAre(std::pair(4, 4), std::pair(5, 5), std::pair(7, 0), std::pair(97, 6)));
    EXPECT_EQ(creator.currentBubble, (Bubble{0, 0, 3, BubbleType::Normal}));
}

TEST_F(EditorTest, ALevelSurvivesEditingAndSavingUntouched) {
    // The lists have other lengths than the editor writes: two star scores get a third of 0, and
    // seven start colours are cut to five. The value of rubberDuckCount has no input on this
    // screen and must pass through unchanged.
    BubbleData::LEVEL level = Level(0, {{1, 2, 3, BubbleType::Normal}});
    level.rubberDuckCount = 4;
    level.boardCondition.starScore = {10, 20};
    level.boardCondition.startColor = {1, 2, 3, 4, 5, 6, 0};
    level.boardCondition.moveCount = 25;
    BubbleGlobal::SetLevels({level});
    scene->LoadLevelDraw(1);
    scene->SaveLevel(1);

    const BubbleData::LEVEL& saved = BubbleGlobal::GetLevels().at(0);
    EXPECT_EQ(saved.rubberDuckCount, 4);
    EXPECT_EQ(saved.boardCondition.moveCount, 25);
    EXPECT_THAT(saved.boardCondition.starScore, ElementsAre(10, 20, 0));
    EXPECT_THAT(saved.boardCondition.startColor, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(saved.boardCondition.color, ElementsAre(0, 1, 2));
    EXPECT_THAT(saved.bubbles, ElementsAre(Bubble{1, 2, 3, BubbleType::Normal}));

    // The file begins with the three bytes of the UTF-8 byte order mark, which substr(3) takes off
    // before parsing.
    const std::string text = Files::Read(BubbleCreator::PackageFilePath());
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF{"));
    EXPECT_EQ(BubbleData::Json::Deserialize(text.substr(3)).size(), 1U);
}

TEST_F(EditorTest, AFailedSaveLeavesTheFileAndThePackageAsTheyWere) {
    scene->LoadLevelDraw(1);
    scene->SaveLevel(1);
    const std::string before = Files::Read(BubbleCreator::PackageFilePath());
    // The probe lets the steps before Rename go ahead and fails at the point where the new content
    // would take the old file's place.
    Files::SetWriteProbe([](const std::string&, WriteStep step) {
        if (step == WriteStep::Rename) throw ClientException("the disk is full");
    });
    EXPECT_THROW(BubbleCreator::Save(Level(0, {}), -1, false), ClientException);
    // Cleared at once, because the probe is set for Files as a whole and would fail later saves
    // too.
    Files::SetWriteProbe(nullptr);
    EXPECT_EQ(Files::Read(BubbleCreator::PackageFilePath()), before);
    EXPECT_EQ(BubbleGlobal::GetLevels().size(), 2U);

    // A move count that is no whole number saves nothing.
    scene->mRemainValue->SetValue("12x");
    EXPECT_THROW(scene->SaveLevel(1), ClientException);
    EXPECT_EQ(Files::Read(BubbleCreator::PackageFilePath()), before);
}

TEST_F(EditorTest, TheScriptsEditCopyPasteAndPlay) {
    EventCapture events;
    lua.Run("BubbleCreator.LoadLevelDraw(3)");
    // One past the last level appends an empty one, numbered after the others.
    ASSERT_EQ(BubbleGlobal::GetLevels().size(), 3U);
    EXPECT_EQ(BubbleGlobal::GetLevels()[2].num, 2);
    lua.Run("BubbleCreator.PlayGame()");
    EXPECT_THAT(events.Take(), ElementsAre("VELDRANE_CREATELEVEL_TEST(3)"));
    EXPECT_FALSE(scene->mIsUpdateMouseEvent);

    lua.Run("BubbleCreator.CopyLevel(1) BubbleCreator.PasteLevel()");
    EXPECT_EQ(CodeAt(0, 0), 1);
    // Two reads must give two objects with equal contents, so that editing one pasted level cannot
    // change the next.
    const auto first = BubbleCreator::ReadFromJsonInfo();
    const auto second = BubbleCreator::ReadFromJsonInfo();
    ASSERT_TRUE(first && second);
    EXPECT_NE(&*first, &*second);
    EXPECT_EQ(first->bubbles, second->bubbles);
    // Called without a number, the function must still return normally; on an error pcall would
    // give false first.
    EXPECT_THAT(lua.Eval("pcall(BubbleCreator.LoadLevelDraw)"), testing::StartsWith("true"));
}

TEST_F(EditorTest, ChangesCountAsUnsavedUntilTheyAreSaved) {
    scene->LoadLevelDraw(1);
    EXPECT_FALSE(scene->HasUnsavedChanges());
    Brush(2, BubbleType::Normal);
    scene->mCreator.Paint({5, 5}, Pattern::Cell);
    EXPECT_TRUE(scene->HasUnsavedChanges());
    scene->SaveLevel(1);
    EXPECT_FALSE(scene->HasUnsavedChanges());

    scene->conditions.fixedBubble[4] = BubbleColor::Cyan;
    EXPECT_TRUE(scene->HasUnsavedChanges());
    // Loading the level again throws the changed fixedBubble away, so the checks on the move count
    // start from a clean state.
    scene->LoadLevelDraw(1);
    const std::string moves = scene->mRemainValue->Value();
    // Text that is no number counts as a change here instead of raising the error that SaveLevel
    // gives. Putting the old text back ends the unsaved state, so the answer has to come from
    // comparing contents and not from a flag set by an edit.
    scene->mRemainValue->SetValue("abc");
    EXPECT_TRUE(scene->HasUnsavedChanges());
    scene->mRemainValue->SetValue(moves);
    EXPECT_FALSE(scene->HasUnsavedChanges());

    // A pasted level is in no package.
    lua.Run("BubbleCreator.CopyLevel(2) BubbleCreator.PasteLevel()");
    EXPECT_EQ(lua.Eval("BubbleCreator.HasUnsavedChanges()"), "true");
}

TEST_F(EditorTest, TheMousePaintsAndErasesWhereItIs) {
    scene->LoadLevelDraw(2);
    BubbleCreator& creator = scene->mCreator;
    RunFrames();
    // The lambda below goes through viewCamera, so the test has to end here if the frames have not
    // set it.
    ASSERT_TRUE(creator.viewCamera);
    const auto pointAt = [&](BlockPoint cell) {
        const Vec3 world =
            board->drawBoard->GetTransform().TransformPoint(BubblesFooter::coordinate.PuzzleToWorld(cell, false));
        const Vec3 screen = creator.viewCamera->WorldToScreenPoint(world);
        InputFeed::MouseMove({screen.x, screen.y});
    };
    Brush(2, BubbleType::Normal);
    pointAt({3, 2});
    InputFeed::MouseButton(0, true);
    RunFrames(2);
    InputFeed::MouseButton(0, false);
    RunFrames();
    EXPECT_EQ(CodeAt(3, 2), 2);

    // With Q held, the right button clears the whole row.
    pointAt({5, 2});
    // Paints a second bubble in row 2, so that the erase has to reach (3, 2) as well, a cell the
    // mouse is not on.
    InputFeed::MouseButton(0, true);
    RunFrames();
    InputFeed::MouseButton(0, false);
    InputFeed::KeyChange(Key::Q, true);
    InputFeed::MouseButton(1, true);
    RunFrames();
    InputFeed::MouseButton(1, false);
    InputFeed::KeyChange(Key::Q, false);
    RunFrames();
    EXPECT_THAT(creator.GetBubbles(), testing::IsEmpty());

    // Far above the board's area the mouse does nothing.
    InputFeed::MouseMove({360, 1270});
    InputFeed::MouseButton(0, true);
    RunFrames();
    InputFeed::MouseButton(0, false);
    EXPECT_THAT(creator.GetBubbles(), testing::IsEmpty());
}

TEST_F(EditorTest, APaletteClickSetsTheBrushForEveryLevelAfter) {
    scene->LoadLevelDraw(1);
    GameObject& green = scene->colorControl->GetTransform().Find("ClickGreen")->GetGameObject();
    EventListener::Get(green).OnClick();
    EXPECT_EQ(scene->mCreator.currentBubble, (Bubble{0, 0, 1, BubbleType::Normal}));
    // Only the type changes here; the colour 1 chosen with ClickGreen stays.
    scene->OnClickPalette("OnClickRocket");
    EXPECT_EQ(scene->mCreator.currentBubble, (Bubble{0, 0, 1, BubbleType::BalloonRocket}));
    // As when the editor comes back from a test of the level.
    scene->LoadLevelDraw(2);
    EXPECT_EQ(scene->mCreator.currentBubble, (Bubble{0, 0, 1, BubbleType::BalloonRocket}));
    EXPECT_THROW(scene->OnClickPalette("OnClickNothing"), ClientException);
}

}  // namespace
}  // namespace veldrane::test
