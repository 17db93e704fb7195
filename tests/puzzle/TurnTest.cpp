// The turn machine: what ends a turn, a level's clear and fail, and a load at any moment of a turn.
#include "puzzle/PuzzleTest.h"
#include "puzzle/board/BubblePool.h"

namespace veldrane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class TurnTest : public PuzzleTest {
protected:
    // Takes every bubble off the board, as a wheel or a creature can between two turns.
    void EmptyTheBoard() {
        for (const Cell& cell : Bubbles()) RecycleBubble(board->Destroy({cell.x, cell.y}));
    }

    // Runs until the event, for at most 30 s.
    bool RunUntil(std::string_view event) {
        for (int frame = 0; frame < 60 * 30; ++frame) {
            for (const std::string& raised : events.Take()) seen.push_back(raised);
            if (std::ranges::find(seen, event) != seen.end()) return true;
            RunFrames();
        }
        return false;
    }

    std::vector<std::string> seen;
};

TEST_F(TurnTest, ABoardThatEmptiesBetweenTurnsIsCleared) {
    Play(Level({"R R G"}, {0, 1}, {1}, 3));
    EmptyTheBoard();
    ASSERT_TRUE(RunUntil("VELDRANE_PUZZLE_CLEARED"));
    // Three moves left are worth 1500, which reaches every star.
    EXPECT_THAT(seen, Contains("VELDRANE_PUZZLE_CLEARSTART(3)"));
}

TEST_F(TurnTest, AShotThatArrivesOverAnEmptiedBoardStillEndsItsTurn) {
    Play(Level({"R R G G B", " B B B B"}, {0, 1, 2}, {0}, 5));
    AimAt({4, 2});
    Fire();
    RunFrames(3);
    ASSERT_EQ(puzzle->mShooterState, ShooterState::None) << "the shot should be in flight";
    EmptyTheBoard();
    // The shot hangs from nothing and drops, which clears the level.
    ASSERT_TRUE(RunUntil("VELDRANE_PUZZLE_CLEARED"));
    EXPECT_EQ(puzzle->remainCount, 0) << "the moves left become bonus bubbles";
}

TEST_F(TurnTest, TheLastShotThatClearsIsAClearAndNotAFail) {
    Play(Level({"R R G G"}, {0, 1}, {0, 1}, 2));
    ShootAt({0, 1});
    ShootAt({2, 1});
    ASSERT_TRUE(RunUntil("VELDRANE_PUZZLE_CLEARED"));
    // No move is left for a bonus, and the 60 points reach no star.
    EXPECT_THAT(seen, ElementsAre("VELDRANE_PUZZLE_CLEARSTART(0)", "VELDRANE_PUZZLE_CLEARED"));
}

TEST_F(TurnTest, RunningOutOfMovesFailsOnceAndAContinueBringsBothShootersBack) {
    Play(Level({"R R G G B B"}, {0, 1, 2}, {2, 2}, 1));
    ShootAt({2, 1});
    ASSERT_TRUE(RunUntil("VELDRANE_PUZZLE_FAIL"));
    RunSeconds(1);
    EXPECT_THAT(events.Take(), IsEmpty());
    EXPECT_EQ(puzzle->mIsGameState, GAME_STATE::OVER);

    puzzle->ContinueGame();
    puzzle->AddMove(5);
    EXPECT_EQ(puzzle->remainCount, 5);
    RunSeconds(1);
    EXPECT_TRUE(IsAtRest());
    EXPECT_THAT(RestProblems(), IsEmpty());
    ShootAt({4, 1});
    EXPECT_EQ(puzzle->remainCount, 4);
}

TEST_F(TurnTest, ALoadInMidTurnStopsEverythingOfTheOldLevel) {
    const BubbleData::LEVEL busy = Level({"R R R R G G", " R R R R R", "B B B B B B"}, {0, 1, 2}, {2, 0, 0}, 20);
    const BubbleData::LEVEL next = Level({"G G B B", " Y Y"}, {1, 2, 3}, {3, 3}, 7);
    // In flight, in the bursts, in the falls and bonuses, and in the clear's bonus time.
    for (const int frames : {3, 20, 40, 70, 200}) {
        SCOPED_TRACE(frames);
        Play(busy);
        AimAt({6, 3});
        Fire();
        RunFrames(frames);
        BubbleGlobal::SetLevels({next});
        puzzle->LoadLevel(0);
        EXPECT_EQ(puzzle->mComboScore.score, 0);
        for (int frame = 0; frame < 300 && puzzle->mShooterState != ShooterState::Stay; ++frame) {
            if (puzzle->GetIsGamePending() && !puzzle->mIsStart) puzzle->GameStart();
            RunFrames();
        }
        RunSeconds(3);
        EXPECT_EQ(puzzle->mComboScore.score, 0);
        EXPECT_EQ(puzzle->remainCount, 7);
        EXPECT_TRUE(IsAtRest());
        EXPECT_THAT(RestProblems(), IsEmpty());
        EXPECT_THAT(Bubbles(), ElementsAre(Cell{0, 0, 1, Normal}, Cell{1, 0, 1, Normal}, Cell{2, 0, 2, Normal},
                                           Cell{3, 0, 2, Normal}, Cell{0, 1, 3, Normal}, Cell{1, 1, 3, Normal}));
        ShootAt({2, 1});
        EXPECT_EQ(puzzle->remainCount, 6);
        RunSeconds(1);
        EXPECT_EQ(puzzle->mComboScore.score, 30);
        events.Take();
        TakeSounds();
    }
}

TEST_F(TurnTest, ReloadsAtAnyMomentLeaveNoObjectBehind) {
    const BubbleData::LEVEL level = Level(
        {"R R R R G G B B G G", " R R R R R G G B B", "B B B B B B G G G G", " Y Y G G", "."}, {0, 1, 2, 3}, {2, 1, 3});
    Play(level);
    const int handedOut = PrefabManager::objectsPool()->HandedOutCount();
    for (int frames = 1; frames < 120; frames += 13) {
        SCOPED_TRACE(frames);
        AimAt({4, 4});
        Fire();
        RunFrames(frames);
        Play(level);
        RunSeconds(1);
        EXPECT_THAT(RestProblems(), IsEmpty());
        EXPECT_EQ(PrefabManager::objectsPool()->HandedOutCount(), handedOut);
    }
}

TEST_F(TurnTest, AShotWhoseCellIsTakenInFlightFallsAndTheTurnGoesOn) {
    Play(Level({"R R G G B", " B B B B"}, {0, 1, 2}, {0, 1}, 5));
    AimAt({4, 2});
    Fire();
    RunFrames(2);
    ASSERT_TRUE(board->Create({4, 0, 2, Normal}, std::vector{2}, false, 0, 2));
    ASSERT_TRUE(FinishTurn());
    EXPECT_TRUE(IsAtRest());
    EXPECT_EQ(puzzle->remainCount, 4);
    EXPECT_THAT(RestProblems(), IsEmpty());
    EXPECT_THAT(Bubbles(), Contains(Cell{4, 2, 2, Normal}));
}

TEST_F(TurnTest, AClearedLevelLeavesNothingBehindForTheNext) {
    // The wood is no target: the reds clear the level, and the wood falls at the clear with three bonus bubbles.
    BubbleData::LEVEL cleared = Level({"R R . G G"}, {0, 1}, {0, 1, 0, 1}, 4);
    cleared.bubbles.push_back({2, 0, 0, Wood});
    cleared.bubbles.erase(cleared.bubbles.begin() + 2, cleared.bubbles.begin() + 4);
    Play(cleared);
    ShootAt({0, 1});
    ASSERT_TRUE(RunUntil("VELDRANE_PUZZLE_CLEARED"));
    EXPECT_THAT(Bubbles(), IsEmpty());
    RunSeconds(2);
    // A fall that starts after play has ended earns nothing; each bonus bubble earns 500.
    EXPECT_EQ(puzzle->mComboScore.score, 30 + 3 * 500);

    Play(Level({"G G B B", " Y Y"}, {1, 2, 3}, {3, 3}, 7));
    EXPECT_THAT(RestProblems(), IsEmpty());
    ShootAt({2, 1});
    RunSeconds(1);
    EXPECT_THAT(RestProblems(), IsEmpty());
    EXPECT_EQ(puzzle->mComboScore.score, 30);
}

TEST_F(TurnTest, AWheelTurnsItsRingWithTheCoversAndSpawnersOnIt) {
    // The wheel at (4,2); its ring from the upper left: (3,1) (4,1) (5,2) (4,3) (3,3) (3,2).
    BubbleData::LEVEL level =
        Level({"G G G G G G G G G G", " B R B R B R B R B", "R B R B R . R B R B", " . . . R", "."}, {0, 1, 2}, {1, 1});
    level.covers.push_back({4, 2, 0, RotaryWheel});
    level.covers.push_back({3, 1, 0, Rope});
    level.creators.push_back({3, 1, 0, Ladybird});
    Play(level);
    // Everything moves one place on: the roped red with its spawner from (3,3) to (3,2), and the blue there to (3,1).
    const Ref<BubbleWidget> roped = board->Get({3, 3});
    const Ref<BubbleWidget> blue = board->Get({3, 2});
    puzzle->SetRotaryWheelBubble();
    RunSeconds(1);
    EXPECT_EQ(board->Get({3, 2}), roped);
    ASSERT_TRUE(board->GetCover({3, 2}) && board->GetCreator({3, 2}));
    EXPECT_EQ(board->GetCover({3, 2})->mBubbleInfo.t, Rope);
    EXPECT_EQ(board->GetCreator({3, 2})->mBubbleInfo.t, Ladybird);
    EXPECT_EQ(board->Get({3, 3}), nullptr);
    EXPECT_EQ(board->GetCreator({3, 3}), nullptr);
    EXPECT_EQ(board->Get({3, 1}), blue);
    EXPECT_THAT(RestProblems(), IsEmpty());
}

TEST_F(TurnTest, ABoardThatHoldsItsOwnSpinnerStaysWhereItIs) {
    // A screen may turn the bubbles by a child of the board.
    Transform& spinner = puzzle->kSpinnerBoard->GetTransform();
    spinner.SetParent(&board->GetTransform());
    board->drawBoard->GetTransform().SetParent(&spinner);
    Play(Level({"R R G"}, {0, 1}, {0}, 3));
    EXPECT_EQ(board->GetTransform().Parent(), &board->TopSticker->GetTransform());
    ShootAt({0, 1});
    EXPECT_THAT(Bubbles(), ElementsAre(Cell{2, 0, 1, Normal}));
}

}  // namespace
}  // namespace veldrane::test
