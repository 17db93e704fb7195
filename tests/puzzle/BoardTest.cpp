// The board's layers and its queries, filled straight from records.
#include "puzzle/PuzzleTest.h"
#include "puzzle/board/BubblePool.h"

namespace veldrane::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Points = std::vector<BlockPoint>;

class BoardTest : public PuzzleTest {
protected:
    // Only Init runs, no level is played, so a test finds on the board just what it puts there.
    BoardTest() { board->Init(); }

    // The record's own y stays 0 and the board row goes in as the last argument of Create. Create
    // answers null for a record it refuses, which is reported here with its cell.
    BubbleWidget& Put(int x, int y, int c = 0, int t = Normal) {
        BubbleWidget* bubble = board->Create({x, 0, c, t}, kColors, false, CrossBoard::IsCoverType(t) ? 4 : 0, y);
        if (!bubble) Fail("no bubble at [{},{}]", x, y);
        return *bubble;
    }

    // Copies the listed bubbles into plain cells of x, y, c and t, so that tests compare them by
    // value and in the order of the list.
    std::vector<Cell> Unlinked(int parkingY = 0) {
        BubbleList list;
        board->GetUnLinkBubble(list, parkingY);
        std::vector<Cell> cells;
        for (const Ref<BubbleWidget>& bubble : list) {
            cells.push_back(
                {bubble->mBubbleInfo.x, bubble->mBubbleInfo.y, bubble->mBubbleInfo.c, bubble->mBubbleInfo.t});
        }
        return cells;
    }

    // Neither colour is 0, so a random bubble left with colour 0 would not pass for one drawn from
    // this list.
    static constexpr std::array kColors{2, 5};
};

TEST_F(BoardTest, InitStartsAgainAtTheUsualSize) {
    // Row 130 lies past the first 100 rows and adds 50 at once. Row 131 then fits, and its cloud
    // also enters a side list that Init has to empty.
    Put(3, 130);
    Put(4, 131, 0, Cloud);
    EXPECT_EQ(board->mBoardHeight, 150);
    board->Init();
    EXPECT_EQ(board->mBoardHeight, 100);
    EXPECT_EQ(board->GetLastCols(), 0);
    EXPECT_THAT(board->mCloudBubbles, IsEmpty());
    EXPECT_THAT(Bubbles(), IsEmpty());
}

TEST_F(BoardTest, LargeBubblesFillTheirShapesWithPlaceholders) {
    struct Case {
        Record record;
        int placeholders;
        int placeholderType;
    };
    // For an ice cube or a wood, c chooses the shape, and with it the number of placeholders. The
    // owl at (0,4) would cover six neighbours, but the three in column -1 do not exist, which
    // leaves (1,4), (0,5) and (0,3).
    const Case cases[] = {
        {{4, 5, 0, LargeBalloon}, 6, BoxingLargeBalloon},
        {{4, 5, 1, IceCube}, 2, BoxingIceCube},
        {{4, 5, 2, IceCube}, 3, BoxingIceCube},
        {{4, 5, 3, Wood}, 2, BoxingWood},
        {{4, 5, 1, Wood}, 0, 0},
        // Rows 9 and 11 are shifted and end at column 8; row 10 keeps the worm's own cell.
        {{3, 10, 0, Worm}, 9 + 9 + 9, BoxingAI},
        // The owl at the edge loses the cells beyond it.
        {{0, 4, 0, Owl}, 3, BoxingAI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("type {} c {}", c.record.t, c.record.c));
        board->Init();
        BubbleWidget& owner = Put(c.record.x, c.record.y, c.record.c, c.record.t);
        int count = 0;
        for (const Cell& cell : Bubbles()) {
            // The board was emptied for this case, so everything outside the owner's cell must be
            // one of its placeholders.
            if (cell.x == c.record.x && cell.y == c.record.y) continue;
            ++count;
            const BubbleWidget& placeholder = *board->Get(cell.x, cell.y);
            EXPECT_EQ(cell.t, c.placeholderType);
            // A placeholder finds its owner through this point, so it must hold the owner's cell
            // and not its own.
            EXPECT_EQ(placeholder.mBoxingPoint, owner.GetIsPoint());
            EXPECT_EQ(placeholder.mBrokenState, BrokenState::Boxing);
        }
        EXPECT_EQ(count, c.placeholders);
    }
    board->Init();
    Put(4, 5, 0, LargeBalloon);
    // GetLastCols is one more than the lowest occupied row, and placeholders count: the balloon
    // sits in row 5, its lowest placeholders in row 6, which gives 7.
    EXPECT_EQ(board->GetLastCols(), 7);
}

TEST_F(BoardTest, ARecordOutsideTheBoardOrWithoutColoursIsLoggedAndSkipped) {
    EXPECT_EQ(board->Create({10, 0, 0, Normal}, kColors, false, 0, 0), nullptr);
    EXPECT_EQ(board->Create({-1, 0, 0, Normal}, kColors, false, 0, 0), nullptr);
    // A random colour has to be drawn from the list passed in, and this one is empty.
    EXPECT_EQ(board->Create({2, 0, ColorCode::kRandom, Normal}, {}, false, 0, 3), nullptr);
    EXPECT_THAT(log.TakeErrors(), SizeIs(3));
    EXPECT_THAT(Bubbles(), IsEmpty());
    EXPECT_EQ(board->GetLastCols(), 0);

    const BubbleWidget& random = Put(2, 3, ColorCode::kRandom);
    EXPECT_THAT(kColors, testing::Contains(random.mBubbleInfo.c));
}

TEST_F(BoardTest, RowsAtOrPastTheHeightGrowEveryLayer) {
    // Rope, bee and bubble share the cell (1,2) because each lies in a layer of its own: covers,
    // creators and bubbles. All three must come through the growth.
    Put(1, 2, 0, Rope);
    Put(1, 2, 0, Bee);
    Put(1, 2);
    // Its lowest placeholders lie in row 100.
    Put(4, 99, 0, LargeBalloon);
    // Row 100 is the first that a height of 100 cannot hold, so the board grows by 50 rows.
    EXPECT_EQ(board->mBoardHeight, 150);
    EXPECT_EQ(board->Get(4, 100)->mBubbleInfo.t, BoxingLargeBalloon);

    BubbleWidget& shot = Put(0, 20);
    // With a height of 150, row 149 is the last that fits, while row 150 asks for another 50.
    board->Set({6, 149}, shot);
    board->Set({6, 150}, shot);
    EXPECT_EQ(board->mBoardHeight, 200);
    EXPECT_EQ(board->Get(6, 150), &shot);
    EXPECT_EQ(board->GetCover({1, 2})->mBubbleInfo.t, Rope);
    EXPECT_EQ(board->GetCreator({1, 2})->mBubbleInfo.t, Bee);
}

TEST_F(BoardTest, CellsPastAShiftedRowsEndOrBelowTheBoardAreEmpty) {
    Put(4, 99, 0, LargeBalloon);
    EXPECT_EQ(board->Get(9, 1), nullptr);
    // Rows run from 0 to the height less one, so the height itself is already outside. Get answers
    // null there instead of reading past the layer.
    EXPECT_EQ(board->Get(0, board->mBoardHeight), nullptr);
    EXPECT_EQ(board->Get(-1, 3), nullptr);
}

TEST_F(BoardTest, WhatHangsFromNoAnchorIsListedInRowOrderAndLeftInPeace) {
    // Row 0 holds (1,1), which holds (1,2); (5,3) and (4,4) hang from nothing.
    for (const BlockPoint cell : Points{{1, 0}, {1, 1}, {1, 2}, {5, 3}, {4, 4}}) Put(cell.x, cell.y);
    // Row order puts (5,3) before (4,4). The two are not neighbours, and neither touches the chain
    // below (1,0).
    EXPECT_THAT(Unlinked(), ElementsAre(Cell{5, 3, 0, Normal}, Cell{4, 4, 0, Normal}));
    // The search must put back any mark it makes, since other code takes a bubble that is not at
    // Stay for one already busy.
    for (const Cell& cell : Bubbles()) EXPECT_TRUE(board->Get(cell.x, cell.y)->GetIsStay());

    // The match has taken the bubble that held the others.
    board->Get(1, 1)->mBubbleState = BubbleState::Match;
    // A matched bubble is on its way out: it holds nothing up, is not listed itself and keeps its
    // state. So (1,2) loses its only support and comes first, being in row 2.
    EXPECT_THAT(Unlinked(), ElementsAre(Cell{1, 2, 0, Normal}, Cell{5, 3, 0, Normal}, Cell{4, 4, 0, Normal}));
    EXPECT_EQ(board->Get(1, 1)->mBubbleState, BubbleState::Match);
}

TEST_F(BoardTest, RowZeroAnchorsWhateverStateTheTurnLeftThere) {
    Put(3, 0);
    Put(3, 1);
    // Dyed by a colour bottle, or cracked: still in row 0.
    for (const BubbleState state : {BubbleState::ColorBottleMatch, BubbleState::BombMatch}) {
        board->Get(3, 0)->mBubbleState = state;
        EXPECT_THAT(Unlinked(), IsEmpty()) << static_cast<int>(state);
    }
    // Match is different from the two states above: this bubble is leaving, so what hung from it
    // falls although it still stands in row 0.
    board->Get(3, 0)->mBubbleState = BubbleState::Match;
    EXPECT_THAT(Unlinked(), ElementsAre(Cell{3, 1, 0, Normal}));
}

TEST_F(BoardTest, RopesCloudsWormsAndPlaceholdersAnchorTheirNeighbours) {
    struct Case {
        std::string_view name;
        std::function<void()> anchor;
    };
    // A rope is a cover and needs a bubble beneath it, so its case puts two in the cell. The
    // others fill the cell by themselves.
    const Case cases[] = {
        {"rope", [&] { Put(4, 4), Put(4, 4, 0, Rope); }},
        {"cloud", [&] { Put(4, 4, 0, Cloud); }},
        {"worm", [&] { Put(4, 4, 0, Worm); }},
        {"a tree's placeholder", [&] { Put(4, 4, 0, Tree); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->Init();
        c.anchor();
        // Below the anchor, or below the tree's lower placeholders.
        Put(4, c.name.ends_with("placeholder") ? 6 : 5);
        EXPECT_THAT(Unlinked(), IsEmpty());
    }

    // A roped bubble on its own falls, even in row 0.
    board->Init();
    Put(2, 0);
    Put(2, 0, 0, Rope);
    // The rope holds up its neighbours but not the bubble it covers. The list names that bubble,
    // of type Normal, and not the rope, which lies in another layer.
    EXPECT_THAT(Unlinked(), ElementsAre(Cell{2, 0, 0, Normal}));
}

// The bubble of colour 34 counts as two colours, 4 and 2, listed ahead of the 5 in the row below.
// A reach of 2 takes in rows 9 and 10 but not the 1 in row 0, and a reach of 0 takes the lowest
// row alone.
TEST_F(BoardTest, TheRemainingColoursComeFromTheLowestRows) {
    Put(0, 0, 1);
    Put(3, 9, 34);
    Put(4, 10, 5);
    ColorList colors;
    board->GetRemainColor(colors, 2);
    EXPECT_THAT(std::vector<int>(colors.begin(), colors.end()), ElementsAre(4, 2, 5));
    colors.Clear();
    board->GetRemainColor(colors, 0);
    EXPECT_THAT(std::vector<int>(colors.begin(), colors.end()), ElementsAre(5));
    // GetHighY is the lowest occupied row itself, where GetLastCols would be one more.
    EXPECT_EQ(board->GetHighY(), 10);
}

TEST_F(BoardTest, ShotsFlyThroughCollectablesAndTheAimPastFadedGhosts) {
    Put(4, 6, 0, GoldCoin);
    // The segment runs straight up through the centre of the cell, from 40 below it to 40 above.
    // Later cases use the same cell, so they can reuse both points.
    const Vec3 below = board->GetStickerPosition(board->Get(4, 6)->GetTransform()) - Vec3(0, 40, 0);
    const Vec3 above = below + Vec3(0, 80, 0);
    EXPECT_FALSE(board->IsCollidingBubble(below, above));
    BubbleList passed;
    // False means that nothing stops the shot, yet the coin it flies through is still put on the
    // list for collecting.
    EXPECT_FALSE(board->GetCollidingArea(passed, below, above));
    EXPECT_EQ(passed.Count(), 1);

    board->Init();
    Put(4, 6, 0, GhostDisable);
    EXPECT_FALSE(board->IsCollidingBubble(below, above));
    passed.Clear();
    // Aim and shot differ here: IsCollidingBubble lets the aim past a faded ghost, while
    // GetCollidingArea stops the shot at it.
    EXPECT_TRUE(board->GetCollidingArea(passed, below, above));
    board->Init();
    Put(4, 6);
    EXPECT_TRUE(board->IsCollidingBubble(below, above));
}

TEST_F(BoardTest, FreeEdgeCellsTouchSettledBubblesAndSkipAShiftedRowsLastCell) {
    for (int x = 0; x < 10; ++x) Put(x, 0);
    PointList free;
    board->GetEdgeBubblePointsInScreen(free);
    // Row 1 is shifted and holds columns 0 to 8. Its last cell, (8,1), touches bubbles too but is
    // left out, so the list ends at column 7.
    EXPECT_THAT(Points(free.begin(), free.end()),
                ElementsAre(BlockPoint{0, 1}, BlockPoint{1, 1}, BlockPoint{2, 1}, BlockPoint{3, 1}, BlockPoint{4, 1},
                            BlockPoint{5, 1}, BlockPoint{6, 1}, BlockPoint{7, 1}));
}

TEST_F(BoardTest, ADisplacedGhostComesBackOnlyToAFreeCell) {
    BubbleWidget& ghost = Put(3, 2, 0, GhostDisable);
    BubbleWidget& shot = Put(0, 5);
    // Setting a bubble on a faded ghost's cell does not destroy the ghost: the board keeps it
    // aside in mRemainGhostBubble until SetRemainGhost.
    board->Set({3, 2}, shot);
    EXPECT_EQ(board->mRemainGhostBubble, &ghost);
    // Destroy only clears the cell and hands the bubble back, so the caller has to recycle it.
    RecycleBubble(board->Destroy({3, 2}));
    board->SetRemainGhost();
    EXPECT_EQ(board->Get(3, 2), &ghost);

    BubbleWidget& second = Put(0, 6);
    board->Set({3, 2}, second);
    // This time the cell is still taken, so the ghost cannot return and is recycled. It must then
    // leave the side list and the kept pointer as well, or both would lead to a bubble that is out
    // of play.
    board->SetRemainGhost();
    EXPECT_EQ(board->Get(3, 2), &second);
    EXPECT_FALSE(ghost.GetGameObject().ActiveSelf());
    EXPECT_THAT(board->mGhostBubbles, IsEmpty()) << "a recycled ghost stays in the list";
    EXPECT_EQ(board->mRemainGhostBubble, nullptr);
}

TEST_F(BoardTest, ClearingTheBoardEmptiesEverySideList) {
    // The last digit of the type serves as the column, which only spreads the bubbles along row 2.
    for (const int type : {Cloud, GhostEnable, SpikeEnable, WaterBomb, Copy, RotaryWheel, BlackCat})
        Put(type % 10, 2, 0, type);
    board->ClearRecycleBubble();
    // These lists are kept beside the grid, so clearing the cells alone would leave them pointing
    // at recycled bubbles.
    for (const CrossBoard::SideList* list :
         {&board->mCloudBubbles, &board->mGhostBubbles, &board->mSpikeBubbles, &board->mWaterBombBubbles,
          &board->mCopyBubbles, &board->mRotaryWheels, &board->mBossAIBubbles}) {
        EXPECT_THAT(*list, IsEmpty());
    }
    EXPECT_THAT(Bubbles(), IsEmpty());
}

TEST_F(BoardTest, ClearingACloudsCellTakesItOffItsListOnly) {
    BubbleWidget& cloud = Put(2, 1, 0, Cloud);
    EXPECT_EQ(board->Destroy({2, 1}), &cloud);
    EXPECT_THAT(board->mCloudBubbles, IsEmpty());
    // The cloud is off the board but still active, because recycling is left to whoever called
    // Destroy.
    EXPECT_TRUE(cloud.GetGameObject().ActiveSelf());
    RecycleBubble(&cloud);
}

}  // namespace
}  // namespace veldrane::test
