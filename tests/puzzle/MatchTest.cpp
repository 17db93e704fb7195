#include "puzzle/PuzzleTest.h"

namespace veldrane::test {
namespace {

using namespace BubbleType;
using testing::ElementsAre;
using testing::IsEmpty;

using MatchTest = PuzzleTest;

TEST_F(MatchTest, ThreeOfAColourBurst) {
    Play(Level({"R R G G B B", " B B"}, {0, 1, 2}, {2, 1}));
    ShootAt({2, 1});
    EXPECT_THAT(Bubbles(), ElementsAre(Cell{0, 0, 0, Normal}, Cell{1, 0, 0, Normal}, Cell{2, 0, 1, Normal},
                                       Cell{3, 0, 1, Normal}, Cell{4, 0, 2, Normal}, Cell{5, 0, 2, Normal}));
    RunSeconds(2);
    EXPECT_EQ(puzzle->mComboScore.score, 30);
    EXPECT_EQ(puzzle->remainCount, 19);
}

}  // namespace
}  // namespace veldrane::test
