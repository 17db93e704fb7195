// From a finger to the aim, and from the aim to the path and the cell where the shot stops.
#include "puzzle/PuzzleTest.h"

namespace veldrane::test {
namespace {

class AimTest : public PuzzleTest {
protected:
    AimTest() { Play(Level({"R G B R G B R G B R", " G B R G B R G B R"}, {0, 1, 2}, {0, 1})); }

    // Degrees of the aim after a finger at that angle from the shooter, as atan2 gives them.
    float AimAfter(float degrees) {
        const float radians = degrees / kDegreesPerRadian;
        const Vec3 spot = puzzle->kCurrentPosition->GetTransform().Position();
        puzzle->SetShooterDirection(spot + Vec3(std::cos(radians), std::sin(radians), 0), spot);
        return std::atan2(puzzle->mShooterDirection.y, puzzle->mShooterDirection.x) * kDegreesPerRadian;
    }
};

TEST_F(AimTest, TheAimKeepsTenDegreesFromTheHorizontalAndIgnoresAFingerBelow) {
    struct Case {
        float finger;
        float aim;
    };
    const Case cases[] = {{90, 90}, {45, 45}, {0, 10}, {-5, 10}, {175, 170}, {-175, 170}, {-90, 170}, {-45, 170}};
    for (const Case& c : cases) EXPECT_NEAR(AimAfter(c.finger), c.aim, 1e-3f) << c.finger;
    // The last case left the aim where the one before it put it.
}

TEST_F(AimTest, APathBouncesOffTheWallsAndStopsBelowTheBubbles) {
    AimAt({4, 2});
    EXPECT_EQ(puzzle->mParkingState.mParkingPoint, BlockPoint(4, 2));
    const size_t straight = puzzle->mLeadMovePath.size();
    EXPECT_GT(straight, 10u);

    // Low to the right: off the right wall at x = 360 - 32, then the left one, and up to the bubbles.
    AimAfter(30);
    puzzle->SetParkingPosition();
    EXPECT_EQ(puzzle->mParkingState.mParkingPoint.y, 2);
    EXPECT_GT(puzzle->mLeadMovePath.size(), straight);
    const Transform& sticker = board->TopSticker->GetTransform();
    float right = -1000;
    float left = 1000;
    for (const Vec3& point : puzzle->mLeadMovePath) {
        right = std::max(right, sticker.InverseTransformPoint(point).x);
        left = std::min(left, sticker.InverseTransformPoint(point).x);
    }
    EXPECT_NEAR(right, 328, 0.5f);
    EXPECT_NEAR(left, -328, 0.5f);
}

// A board taller than the screen is raised until its lowest row shows, so its top rows lie behind the top of the
// screen. A shot up a free column flies on behind it to the top row, which holds it, rather than stopping at the edge
// of the screen in a cell that hangs from nothing, where it would fall and cost a shot for nothing.
TEST_F(AimTest, AShotUpAFreeColumnOfATallBoardReachesItsTopRow) {
    Play(Level({". . . . G B G B G B", " . . . . B G B G B", ". . . . G B G B G B", " . . . . B G B G B",
                ". . . . G B G B G B", " . . . . B G B G B", ". . . . G B G B G B", " . . . . B G B G B",
                ". . . . G B G B G B", " . . . . B G B G B", ". . . . G B G B G B", " . . . . B G B G B",
                ". . . . G B G B G R"},
               {0, 1, 2}, {0, 0}));
    const size_t bubbles = Bubbles().size();
    const int moves = puzzle->remainCount;
    ShootAt({0, 0});
    EXPECT_EQ(board->Get(0, 0) ? board->Get(0, 0)->mBubbleInfo.c : -1, 0);
    EXPECT_EQ(Bubbles().size(), bubbles + 1);
    EXPECT_EQ(puzzle->remainCount, moves - 1);
    EXPECT_THAT(RestProblems(), testing::IsEmpty());
}

TEST_F(AimTest, TheDistanceFromALineIsTheHeightOfItsTriangle) {
    EXPECT_FLOAT_EQ(BubblePuzzle::CalcDistance({0, 0, 0}, {10, 0, 0}, {3, 4, 0}), 4);
    // On the line the product under the root dips below 0.
    EXPECT_FLOAT_EQ(BubblePuzzle::CalcDistance({0, 0, 0}, {10, 10, 0}, {3, 3, 0}), 0);
    EXPECT_FALSE(std::isnan(BubblePuzzle::CalcDistance({0, 0, 0}, {10, 10, 0}, {3.3f, 3.3f, 0})));
}

}  // namespace
}  // namespace veldrane::test
