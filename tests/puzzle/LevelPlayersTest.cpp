// The players that measure the levels: they must fire whenever the game lets a person fire, and aim as they say.
#include "puzzle/LevelPlayers.h"

namespace veldrane::test {
namespace {

class LevelPlayersTest : public LevelPlayTest {
protected:
    // The cells that the player aimed at, one a shot.
    std::vector<BlockPoint> shots;
    RandomStream chance{1};
};

// A board that shots have left full of holes: a shot aimed at the centre of any free cell flies on past it into
// another, so no free cell is where its own aim lands, and a player who fires only at such cells gives up. The skilled
// player aims by where the shot lands instead.
TEST_F(LevelPlayersTest, TheSkilledPlayerFiresWhenNoFreeCellIsWhereItsOwnAimLands) {
    Play(Level({" . Y . R R O . . .", ". Y Y Y R B G Y G .", " . R G . G G R Y .", ". . G G . . O G . .",
                " . . G G . Y Y . .", ". . O . . . G . . .", " . . O . . O . . .", ". . . Y . . . . . .",
                " . . . O . . . . .", ". . . . R . . . . .", " . . . . O . . . .", ". . . . . . . . . ."},
               {0, 1, 2, 3, 5}, {3, 3}));
    ASSERT_TRUE(Shoot(Player::Skilled, chance, &shots));
    EXPECT_EQ(puzzle->remainCount, 19);
}

// Leaves keep the bubbles under them out of a match, so the larger red group under leaves bursts nothing, and the
// skilled player bursts the open pair instead.
TEST_F(LevelPlayersTest, TheSkilledPlayerCountsNoBubbleUnderLeaves) {
    BubbleData::LEVEL level = Level({"R R R . G G . R R ."}, {0, 1}, {0, 0});
    for (const int x : {0, 1, 2}) level.covers.push_back({x, 0, 0, BubbleType::Leaves});
    Play(level);
    ASSERT_TRUE(Shoot(Player::Skilled, chance, &shots));
    EXPECT_EQ(board->Get({7, 0}), nullptr);
    EXPECT_EQ(board->Get({8, 0}), nullptr);
}

// With nothing to burst, a shot beside a lone bubble of its colour makes a group that the next one bursts, where the
// lowest free cell, at the other end of the row, makes none: a player who always took the lowest built one chain down
// from the board, shot after shot.
TEST_F(LevelPlayersTest, TheSkilledPlayerThatCanBurstNothingPutsItsShotBesideItsColour) {
    Play(Level({". G B G B G B . . R"}, {0, 1, 2}, {0, 0}));
    ASSERT_TRUE(Shoot(Player::Skilled, chance, &shots));
    const auto isRed = [this](BlockPoint cell) {
        const BubbleWidget* bubble = board->Get(cell);
        return bubble && bubble->mBubbleInfo.c == 0;
    };
    EXPECT_TRUE(isRed({8, 0}) || isRed({8, 1}));
}

// A chain that shots have built hangs far below where the board began; the beginner still sees its lowest bubble.
TEST_F(LevelPlayersTest, TheBeginnerSeesTheLowestBubbleOfALongChain) {
    std::vector<std::string_view> rows;
    for (int y = 0; y < 30; ++y) rows.push_back(y % 2 ? " . . . . B . . . ." : ". . . . G . . . . .");
    rows.push_back(". . . . R . . . . .");
    BubbleData::LEVEL level = Level({}, {0, 1, 2}, {0, 0});
    level.bubbles = Picture(rows);
    Play(level);
    ASSERT_TRUE(Shoot(Player::Beginner, chance, &shots));
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots.back(), BlockPoint(4, 30));
}

}  // namespace
}  // namespace veldrane::test
