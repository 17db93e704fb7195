// The shooter's queue: the colours it deals, and the swap of its two bubbles.
#include "puzzle/PuzzleTest.h"

namespace veldrane::test {
namespace {

using testing::IsEmpty;

class QueueTest : public PuzzleTest {
protected:
    int Current() const { return puzzle->mShooter->mBubbleInfo.c; }
    int Next() const { return puzzle->mNextShooter->mBubbleInfo.c; }
};

TEST_F(QueueTest, TheStartColoursComeFirstInTheirOrder) {
    Play(Level({"R G B R G B R G B R"}, {0, 1, 2}, {2, 1, 0}));
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(Next(), 1);
    // Blue beside a red and a green: a miss.
    ShootAt({2, 1});
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(Next(), 0);
}

TEST_F(QueueTest, AQueuedColourThatLeftTheBoardIsDealtAgain) {
    // The reds burst with the first shot; the red queued next is recoloured green.
    Play(Level({"R R G G G"}, {0, 1}, {0, 0}));
    ShootAt({0, 1});
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(Next(), 1);
}

TEST_F(QueueTest, TheNextEdgeColourDiffersFromTheCurrentOne) {
    // The open space in the lowest row borders both colours.
    Play(Level({"R G R G R G R G R G", " G R G R G R G R G", "R G R . . . . G R G"}, {0, 1}));
    for (const BlockPoint cell : {BlockPoint{3, 2}, BlockPoint{6, 2}, BlockPoint{4, 3}, BlockPoint{5, 3}}) {
        EXPECT_NE(Current(), Next()) << cell.ToString();
        AimAt(cell);
        ASSERT_TRUE(Release());
        if (!IsAtRest()) break;
    }
}

TEST_F(QueueTest, ASwapTradesTheTwoAndNeedsTwoMoves) {
    Play(Level({"R G B R G B R G B R"}, {0, 1, 2}, {2, 1, 0}, 2));
    puzzle->BallChange(false);
    EXPECT_EQ(puzzle->mBallChangeState, BallChangeState::Change);
    RunSeconds(0.5f);
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(Next(), 2);
    EXPECT_TRUE(IsAtRest());
    EXPECT_THAT(RestProblems(), IsEmpty());

    // With one move left the next bubble hides, and the swap is not offered.
    ShootAt({2, 1});
    EXPECT_EQ(puzzle->remainCount, 1);
    EXPECT_FALSE(puzzle->mNextShooter->GetGameObject().ActiveSelf());
    EXPECT_THAT(RestProblems(), IsEmpty());
}

}  // namespace
}  // namespace veldrane::test
