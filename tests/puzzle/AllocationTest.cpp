// Aiming, the board's queries and the reach of a match run many times a shot, on pooled lists only.
#include "puzzle/PuzzleTest.h"

namespace veldrane::test {
namespace {

// Each workload leaves the level as it found it, so a second run repeats the first one's work and
// needs no list longer than the first run did.
class AllocationTest : public PuzzleTest {
protected:
    // Level records count rows from the bottom. The closing "." makes a fifth, empty row, so a
    // record with y = 1 lands in board row 4 - 1 = 3, in cells that the fourth string leaves free.
    AllocationTest() {
        BubbleData::LEVEL level =
            Level({"R R G G B B R R G G", " B B R R G G B B R", "G G B B R R G G B B", " R R R R . . B", "."},
                  {0, 1, 2}, {0, 1});
        // At (5,3) and (7,3).
        level.bubbles.push_back({5, 1, 0, Bomb});
        level.bubbles.push_back({7, 1, 0, WaterBomb});
        Play(level);
    }

    // Sweeps the aim over the board, as a finger does.
    void Sweep() {
        // Both ends are included: 20 + 20 * 7 = 160, which makes 21 angles.
        for (float degrees = 20; degrees <= 160; degrees += 7) {
            const float radians = degrees / kDegreesPerRadian;
            puzzle->SetShooterDirection(ShooterSpot() + Vec3(std::cos(radians), std::sin(radians), 0) * 100.0f,
                                        ShooterSpot());
            puzzle->DirectionMove(*puzzle->mShooter);
            puzzle->SetParkingPosition();
        }
    }

    void Query() {
        BubbleList bubbles;
        ColorList colors;
        PointList points;
        board->GetUnLinkBubble(bubbles, 3);
        bubbles.Clear();
        board->GetRemainBubbles(bubbles, 2, true);
        bubbles.Clear();
        board->GetEdgeColors(colors, 8);
        colors.Clear();
        board->GetRemainColor(colors, 8);
        board->GetEdgeBubblePointsInScreen(points);
        // The list needs no Clear here, because GetNeighbor2Points starts its list afresh.
        BubblesFooter::GetNeighbor2Points(points, {4, 2}, 2);
        board->IsCollidingBubble({0, -400, 0}, {30, 300, 0});
        board->GetCollidingArea(bubbles, {0, -400, 0}, {30, 300, 0});
        board->GetRemainColorBubbleCount();
        board->IsRemainGateKeeper();
    }

    void Reach() {
        WaveList waves;
        BubbleList pending;
        for (const BlockPoint cell : {BlockPoint{0, 0}, BlockPoint{3, 2}, BlockPoint{5, 3}, BlockPoint{7, 3}}) {
            if (!board->Get(cell)) Fail("nothing at {}", cell.ToString());
            BubbleWidget& bubble = *board->Get(cell);
            puzzle->IsMatchable(bubble);
            puzzle->GetMatchArea(waves, bubble, bubble.mBubbleInfo.c, 0, pending);
            waves.Clear();
            // The match search marks bubbles through their state. Without this reset the next
            // start cell, and the second run, would meet marked bubbles and search less.
            for (const Ref<BubbleWidget>& each : board->grid.Rows(0, 5)) {
                if (each) each->mBubbleState = BubbleState::Stay;
            }
        }
    }
};

TEST_F(AllocationTest, AimingQueriesAndTheReachAllocateNothingOnceWarm) {
    Sweep();
    Query();
    Reach();
    // The first round has let the pooled lists grow to their full size. Each workload then gets
    // its own baseline, so an allocation in one is not counted against the next.
    const size_t before = AllocationCount();
    Sweep();
    EXPECT_EQ(AllocationCount() - before, 0u) << "aiming";
    const size_t queried = AllocationCount();
    Query();
    EXPECT_EQ(AllocationCount() - queried, 0u) << "queries";
    const size_t reached = AllocationCount();
    Reach();
    EXPECT_EQ(AllocationCount() - reached, 0u) << "the reach";
}

}  // namespace
}  // namespace veldrane::test
