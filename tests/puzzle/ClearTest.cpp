// The end of a cleared level: the bonus bubbles for the moves left, and the skip that ends them at once.
#include "puzzle/PuzzleTest.h"

namespace veldrane::test {
namespace {

class ClearTest : public PuzzleTest {
protected:
    // Clears a level of two reds with one shot, which leaves four moves for the bonus time. Its 30 points reach no
    // star of 100, 200 and 300, but the four moves' 2000 reach all three, so the clear has won them.
    void ClearWithFourMovesLeft() {
        Play(Level({"R R"}, {0}, {0}, 5));
        ShootAt({0, 1});
        ASSERT_THAT(events.Take(), testing::Contains("VELDRANE_PUZZLE_CLEARSTART(3)"));
    }

    // Counts an event by its name, whatever its arguments.
    int Count(std::string_view event) {
        for (const std::string& raised : events.Take()) seen.push_back(raised);
        return static_cast<int>(std::ranges::count_if(
            seen, [event](std::string_view raised) { return raised.substr(0, raised.find('(')) == event; }));
    }

    // The shooter's bubbles on show, in its holder or over it.
    int ShooterBubblesShown() const {
        int count = 0;
        for (const Ref<GameObject>& holder : {puzzle->kShooterBoard, puzzle->kShooterUpDown}) {
            const Transform& transform = holder->GetTransform();
            for (int i = 0; i < transform.ChildCount(); ++i) {
                const GameObject& child = transform.Child(i).GetGameObject();
                if (child.ActiveSelf() && child.GetComponent<BubbleWidget>()) ++count;
            }
        }
        return count;
    }

    std::vector<std::string> seen;
};

TEST_F(ClearTest, EveryMoveLeftBecomesABonusOfFiveHundred) {
    ClearWithFourMovesLeft();
    RunSeconds(10);
    EXPECT_EQ(Count("VELDRANE_PUZZLE_CLEARED"), 1);
    EXPECT_EQ(puzzle->mComboScore.score, 30 + 4 * 500);
    EXPECT_EQ(puzzle->remainCount, 0);
    EXPECT_EQ(puzzle->mIsGameState, GAME_STATE::FINAL);
}

TEST_F(ClearTest, ASkipAtAnyMomentGivesTheSameScoreAndEndsTheLevelOnce) {
    for (const float seconds : {0.1f, 1.0f, 1.6f, 1.75f, 2.0f, 2.3f}) {
        SCOPED_TRACE(seconds);
        seen.clear();
        ClearWithFourMovesLeft();
        RunSeconds(seconds);
        puzzle->Skip();
        RunSeconds(3);
        EXPECT_EQ(Count("VELDRANE_PUZZLE_CLEARED"), 1);
        EXPECT_EQ(puzzle->mComboScore.score, 30 + 4 * 500);
        EXPECT_EQ(puzzle->remainCount, 0);
        // Nothing of the bonus time is left: the next level starts clean.
        puzzle->Skip();
        EXPECT_EQ(Count("VELDRANE_PUZZLE_CLEARED"), 1);
    }
}

TEST_F(ClearTest, ASkipLeavesNothingOnTheBoardNorInTheShooter) {
    // The gatekeeper's level clears with its greens still up, and four moves left for the shooter's two bubbles.
    BubbleData::LEVEL level = Level({"R G G G . G G G G G"}, {0, 1}, {0, 0}, 5);
    level.bubbles.push_back({4, 0, 0, FruitPackItem});
    level.rubberDuckCount = 1;
    // Before the greens fall, while they fall, and while the bonus bubbles fly.
    for (const float seconds : {0.1f, 1.6f, 2.3f, 3.0f, 3.3f}) {
        SCOPED_TRACE(seconds);
        seen.clear();
        Play(level);
        ASSERT_EQ(ShooterBubblesShown(), 2);
        ShootAt({4, 1});
        RunSeconds(0.5f);
        ASSERT_EQ(Count("VELDRANE_PUZZLE_CLEARSTART"), 1);
        RunSeconds(seconds);
        puzzle->Skip();
        EXPECT_EQ(Count("VELDRANE_PUZZLE_CLEARED"), 1);
        EXPECT_EQ(board->GetRemainCount(), 0);
        EXPECT_EQ(ShooterBubblesShown(), 0);
        RunSeconds(3);
        EXPECT_EQ(ShooterBubblesShown(), 0);
        EXPECT_EQ(Count("VELDRANE_PUZZLE_CLEARED"), 1);
    }
}

TEST_F(ClearTest, AGatekeeperLevelClearsWhenItsLastGatekeeperGoes) {
    // The red shot collects the fruit pack beside it; the greens need not go.
    BubbleData::LEVEL level = Level({"R G G G . G G G G G"}, {0, 1}, {0}, 5);
    level.bubbles.push_back({4, 0, 0, FruitPackItem});
    level.rubberDuckCount = 1;
    Play(level);
    ShootAt({4, 1});
    RunSeconds(1);
    EXPECT_GE(Count("VELDRANE_PUZZLE_CLEARSTART"), 1);
}

TEST_F(ClearTest, ASpinnerLevelWithoutGatekeepersNeverClears) {
    BubbleData::LEVEL level = Level({"R R"}, {0}, {0}, 5);
    level.isSpinner = true;
    Play(level);
    ShootAt({0, 1});
    RunSeconds(2);
    EXPECT_EQ(Count("VELDRANE_PUZZLE_CLEARSTART"), 0);
    EXPECT_TRUE(IsAtRest());
}

}  // namespace
}  // namespace veldrane::test
