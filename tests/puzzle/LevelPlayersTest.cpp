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
