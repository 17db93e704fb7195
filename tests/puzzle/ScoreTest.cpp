// The score of a level: points as the effects report them, and the bonuses for shots in a row.
#include "puzzle/PuzzleTest.h"

namespace veldrane::test {
namespace {

using ScoreTest = PuzzleTest;

TEST_F(ScoreTest, CombosGrowWithShotsThatBurstAndAMissEndsBoth) {
    // 1: the red shot and the five reds of row 1 burst, and the yellow that hung from them falls.
    // 2: the green shot, the four greens of row 1 and the two of row 2: the second burst in a row earns its points
    //    once more. Nothing falls, which leaves the drop combo as it was.
    // 3: a blue beside one blue: a miss.
    BubbleData::LEVEL level =
        Level({"B Y B Y B Y B Y B Y", " R R R R R G G G G", ". . . . . . . . G G"}, {0, 1, 2, 3}, {0, 1, 2});
    level.bubbles.push_back({1, 0, 3, Normal});
    Play(level);
    const ComboPopScore& score = puzzle->mComboScore;

    ShootAt({0, 2});
    RunSeconds(3);
    EXPECT_EQ(score.score, 60 + 20);
    EXPECT_EQ(score.popCombo, 0);
    EXPECT_EQ(score.dropCombo, 0);

    ShootAt({7, 2});
    RunSeconds(3);
    EXPECT_EQ(puzzle->mMatchPump.matchCount, 7);
    EXPECT_EQ(score.score, 80 + 70 + 1 * 70);
    EXPECT_EQ(score.popCombo, 1);
    EXPECT_EQ(score.dropCombo, 0);

    ShootAt({2, 1});
    RunSeconds(3);
    EXPECT_EQ(score.score, 220);
    EXPECT_EQ(score.popCombo, -1);
    EXPECT_EQ(score.dropCombo, -1);
}

TEST_F(ScoreTest, TheSecondDropInARowEarnsFourTimesItsPoints) {
    // Each red shot bursts a pair of reds and drops the two blues below them.
    BubbleData::LEVEL level =
        Level({"G G G G G G G G G G", " R R . . . R R", "B . . . . . . B", "."}, {0, 1, 2}, {0, 0});
    level.bubbles.push_back({1, 1, 2, Normal});
    level.bubbles.push_back({6, 1, 2, Normal});
    Play(level);
    const ComboPopScore& score = puzzle->mComboScore;
    ShootAt({2, 1});
    RunSeconds(3);
    EXPECT_EQ(score.score, 30 + 2 * 20);
    EXPECT_EQ(score.dropCombo, 0);
    ShootAt({4, 1});
    // The bonus comes 1.42 s after the falls start, on top of their own points.
    RunSeconds(3);
    EXPECT_EQ(score.dropCombo, 1);
    EXPECT_EQ(score.score, 70 + 30 + 2 * 20 + 4 * 2 * 20);
}

TEST_F(ScoreTest, TheScoreShowsOnlyAtTheEndWithThousandsSeparated) {
    struct Case {
        int64_t score;
        std::string_view text;
    };
    const Case cases[] = {{0, "0"}, {90, "90"}, {100, "100"}, {1234, "1,234"}, {1234567, "1,234,567"}};
    for (const Case& c : cases) {
        ComboPopScore record;
        record.score = TruncateTo(static_cast<double>(c.score));
        EXPECT_EQ(BubblePuzzle::StrComboScore(record, true), c.text);
        EXPECT_EQ(BubblePuzzle::StrComboScore(record, false), "");
    }
}

}  // namespace
}  // namespace veldrane::test
