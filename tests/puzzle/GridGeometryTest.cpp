/*
 * Checks the arithmetic of the hexagonal grid without a board or a level: which cells exist, where
 * they lie, which are neighbours, and how segments and points relate. Cells go through the one
 * shared coordinate object, whose mIsEven flag decides which rows are shifted by half a cell and
 * hold nine cells instead of ten. The fixture resets that object around each test, since some
 * tests flip the flag. Neighbour and shape lists are compared in exact order, because the order is
 * part of what the functions promise.
 */
#include "puzzle/board/BubblesFooter.h"

#include <gmock/gmock.h>

namespace veldrane {

// GoogleTest finds this printer by the namespace of its argument, so it has to stand beside
// BlockPoint and not in the unnamed namespace below.
void PrintTo(BlockPoint point, std::ostream* out) { *out << point.ToString(); }

namespace test {
namespace {

using testing::ElementsAreArray;
using Points = std::vector<BlockPoint>;

// The list functions take their two arguments in either order. This overload and the next accept
// both kinds, and the type of the function passed in picks the right one.
Points Listed(void (*fill)(BlockPoint, PointList&), BlockPoint point) {
    PointList list;
    fill(point, list);
    return {list.begin(), list.end()};
}

Points Listed(void (*fill)(PointList&, BlockPoint), BlockPoint point) {
    PointList list;
    fill(list, point);
    return {list.begin(), list.end()};
}

// Every test starts from the metrics of a fresh start, with the odd rows shifted.
class GridGeometryTest : public testing::Test {
protected:
    // The object is static and shared with everything else in the program. It is reset before a
    // test, in case something else changed it, and again afterwards, so that a flipped flag does
    // not leak out.
    GridGeometryTest() { coordinate = Coordinate(); }
    ~GridGeometryTest() override { coordinate = Coordinate(); }

    Coordinate& coordinate = BubblesFooter::coordinate;
};

TEST_F(GridGeometryTest, TheShiftedRowsHoldOneCellLessAndNothingBoundsTheRows) {
    struct Case {
        bool isEven;
        BlockPoint point;
        bool contains;
    };
    // With the flag off the odd rows end at column 8, with it on the even rows do. Rows have a
    // lower bound of 0 but no upper one, so (0,5000) is inside.
    const Case cases[] = {
        {false, {9, 0}, true},   {false, {9, 1}, false},  {false, {8, 1}, true},
        {true, {9, 0}, false},   {true, {9, 1}, true},    {false, {0, 5000}, true},
        {false, {-1, 0}, false}, {false, {0, -1}, false}, {false, {10, 2}, false},
    };
    for (const Case& c : cases) {
        coordinate.mIsEven = c.isEven;
        EXPECT_EQ(coordinate.Contains(c.point), c.contains) << c.point.ToString() << " even " << c.isEven;
    }
}

TEST_F(GridGeometryTest, CellsLieOnTheirPitchesAndComeBackFromThem) {
    // Half a cell right of the unshifted row's -270; one row pitch of 60 x 0.866 down.
    const Vec3 shifted = coordinate.PuzzleToWorld({0, 1}, true);
    EXPECT_FLOAT_EQ(shifted.x, -240);
    EXPECT_NEAR(shifted.y, -51.96f, 1e-4f);
    // Ten cells 60 apart run from -270 to -270 + 9 * 60 = 270, which centres the row on 0.
    EXPECT_FLOAT_EQ(coordinate.PuzzleToWorld({9, 0}, true).x, 270);
    // Without the reverse flag y grows with the row: 3 * 51.96 = 155.88, positive where the
    // reversed form is negative.
    EXPECT_NEAR(coordinate.PuzzleToWorld({0, 3}, false).y, 155.88f, 1e-3f);

    for (const bool isEven : {false, true}) {
        coordinate.mIsEven = isEven;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < coordinate.RowWidth(y); ++x) {
                for (const bool isReverse : {false, true}) {
                    const BlockPoint cell{x, y};
                    // Going there and back must give the same cell in both layouts and both
                    // directions, so the two conversions have to apply the same shift and the same
                    // sign.
                    EXPECT_EQ(coordinate.WorldToPuzzle(coordinate.PuzzleToWorld(cell, isReverse), isReverse), cell)
                        << cell.ToString() << " even " << isEven << " reverse " << isReverse;
                }
            }
        }
    }
}

TEST_F(GridGeometryTest, HalfwayBetweenTwoRowsGoesToTheEvenOne) {
    const float pitch = coordinate.SizeY();
    // 0.5 and 1.5 pitches: nearbyint rounds both to the even row, where round would give 1 and 2.
    EXPECT_EQ(coordinate.WorldToPuzzle({0, -pitch * 0.5f, 0}, true).y, 0);
    EXPECT_EQ(coordinate.WorldToPuzzle({0, -pitch * 1.5f, 0}, true).y, 2);
    EXPECT_EQ(coordinate.WorldToPuzzle({0, pitch * 0.5f, 0}, true).y, 0);
}

TEST_F(GridGeometryTest, CorrectPointLowersOnlyAColumnPastItsRowsEnd) {
    // Row 3 is shifted and ends at 8, row 2 at 9. A negative column passes through unchanged, so
    // the result can still lie outside the grid.
    EXPECT_EQ(coordinate.CorrectPoint({12, 3}), BlockPoint(8, 3));
    EXPECT_EQ(coordinate.CorrectPoint({12, 2}), BlockPoint(9, 2));
    EXPECT_EQ(coordinate.CorrectPoint({-3, 2}), BlockPoint(-3, 2));
}

TEST_F(GridGeometryTest, NeighboursComeInTheirFixedOrder) {
    struct Case {
        BlockPoint point;
        Points neighbours;
    };
    // The order is left, right, the two cells of the next row, then the two of the row before. An
    // unshifted row finds them at x - 1 and x, a shifted one at x and x + 1: (4,4) has (3,5) and
    // (4,5), (4,3) has (4,4) and (5,4). At (0,0) the cells to the left and above are dropped.
    const Case cases[] = {
        {{0, 0}, {{1, 0}, {0, 1}}},
        // The full row lists (9, 1) although the shifted rows beside it end at 8.
        {{9, 2}, {{8, 2}, {8, 3}, {9, 3}, {8, 1}, {9, 1}}},
        {{8, 1}, {{7, 1}, {8, 2}, {9, 2}, {8, 0}, {9, 0}}},
        {{4, 4}, {{3, 4}, {5, 4}, {3, 5}, {4, 5}, {3, 3}, {4, 3}}},
        {{4, 3}, {{3, 3}, {5, 3}, {4, 4}, {5, 4}, {4, 2}, {5, 2}}},
        // Above the top: a rocket's cell, and the points of a path.
        {{3, -1}, {{2, -1}, {4, -1}, {3, 0}, {4, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Listed(BubblesFooter::GetNeighborPoints, c.point), ElementsAreArray(c.neighbours))
            << c.point.ToString();
    }
    // The round starts at the upper left and ends at the left. As above, the columns of the
    // slanted neighbours depend on whether the row is shifted.
    EXPECT_THAT(Listed(BubblesFooter::GetClockwisePoints, {4, 4}),
                ElementsAreArray(Points{{3, 3}, {4, 3}, {5, 4}, {4, 5}, {3, 5}, {3, 4}}));
    EXPECT_THAT(Listed(BubblesFooter::GetClockwisePoints, {4, 3}),
                ElementsAreArray(Points{{4, 2}, {5, 2}, {5, 3}, {5, 4}, {4, 4}, {3, 3}}));
}

TEST_F(GridGeometryTest, RingsHoldTheCentreOnlyFromTheSecondOn) {
    PointList rings;
    BubblesFooter::GetNeighbor2Points(rings, {4, 4}, 1);
    EXPECT_EQ(rings.Count(), 6);
    EXPECT_FALSE(rings.Contains({4, 4}));

    BubblesFooter::GetNeighbor2Points(rings, {4, 4}, 2);
    // The centre enters as a neighbour of the first ring's cells. Each of the six finds it again,
    // yet it may be listed only once.
    EXPECT_EQ(std::ranges::count(rings, BlockPoint{4, 4}), 1);
    // Six, the centre and the twelve of the second ring, in order of discovery.
    EXPECT_EQ(rings.Count(), 19);
    // The second ring begins with the neighbours of the first ring's first cell, (3,4): (2,4) is
    // new at index 6, and the centre follows at 7.
    EXPECT_EQ(rings[6], BlockPoint(2, 4));
    EXPECT_EQ(rings[7], BlockPoint(4, 4));

    // The list still holds 19 points here. Only the 7 of the corner come out, so the function
    // clears it first.
    BubblesFooter::GetNeighbor2Points(rings, {0, 0}, 2);
    EXPECT_THAT(Points(rings.begin(), rings.end()),
                ElementsAreArray(Points{{1, 0}, {0, 1}, {0, 0}, {2, 0}, {1, 1}, {0, 2}, {1, 2}}));
}

TEST_F(GridGeometryTest, ShapesListTheOtherCellsOfALargeBubble) {
    using Fill = void (*)(PointList&, BlockPoint);
    struct Case {
        Fill fill;
        BlockPoint point;
        Points cells;
    };
    // Pairs of rows 2 and 1 show both layouts: the lower cells of the ice triangle are columns 3
    // and 2 under (3,2), but 3 and 4 under (3,1). In row 0 the wood triangle has no row above it
    // and lists nothing.
    const Case cases[] = {
        {BubblesFooter::GetWoodTwoPoints, {3, 2}, {{4, 2}}},
        {BubblesFooter::GetWoodTriPoints, {3, 2}, {{2, 1}, {3, 1}}},
        {BubblesFooter::GetWoodTriPoints, {3, 1}, {{3, 0}, {4, 0}}},
        {BubblesFooter::GetWoodTriPoints, {3, 0}, {}},
        {BubblesFooter::GetIceCubeTriPoints, {3, 2}, {{3, 3}, {2, 3}}},
        {BubblesFooter::GetIceCubeTriPoints, {3, 1}, {{3, 2}, {4, 2}}},
        {BubblesFooter::GetIceCubeDimondPoints, {3, 2}, {{4, 2}, {3, 1}, {3, 3}}},
        {BubblesFooter::GetIceCubeDimondPoints, {3, 1}, {{4, 1}, {4, 0}, {4, 2}}},
        // The slot past the end of a shifted row is listed: level data keeps shapes away from it.
        {BubblesFooter::GetWoodTwoPoints, {8, 1}, {{9, 1}}},
    };
    for (const Case& c : cases) EXPECT_THAT(Listed(c.fill, c.point), ElementsAreArray(c.cells)) << c.point.ToString();
}

TEST_F(GridGeometryTest, SegmentsCrossOnlyWithinBothAndNotAtTheirSharedStart) {
    const Vec3 crossing = BubblesFooter::GetIntersectPoint({0, 0}, {10, 10}, {0, 10}, {10, 0});
    EXPECT_FLOAT_EQ(crossing.x, 5);
    EXPECT_FLOAT_EQ(crossing.y, 5);
    // The lines would meet at (5,5), but the first segment ends at (4,4). Vec3(0) stands for no
    // crossing, so a real crossing at the origin would look the same.
    EXPECT_EQ(BubblesFooter::GetIntersectPoint({0, 0}, {4, 4}, {0, 10}, {10, 0}), Vec3(0));
    EXPECT_EQ(BubblesFooter::GetIntersectPoint({0, 0}, {10, 0}, {0, 5}, {10, 5}), Vec3(0));
    EXPECT_EQ(BubblesFooter::GetIntersectPoint({2, 2}, {10, 10}, {2, 2}, {10, 0}), Vec3(0));
}

TEST_F(GridGeometryTest, ADistanceCountsOnlyBesideTheSegment) {
    EXPECT_FLOAT_EQ(BubblesFooter::GetDistancePointToLine({5, 3}, {0, 0}, {10, 0}), 3);
    EXPECT_FLOAT_EQ(BubblesFooter::GetDistancePointToLine({5, 0}, {0, 0}, {10, 0}), 0);
    // A point even 0.01 past the end gets the constant and not its distance to the end point, so
    // callers must compare with it before using the value as a length.
    EXPECT_FLOAT_EQ(BubblesFooter::GetDistancePointToLine({10.01f, 0}, {0, 0}, {10, 0}), BubblesFooter::kBeyondSegment);
    EXPECT_FLOAT_EQ(BubblesFooter::GetDistancePointToLine({-0.5f, 0.1f}, {0, 0}, {10, 0}),
                    BubblesFooter::kBeyondSegment);
}

TEST_F(GridGeometryTest, PointsCompareAsASquareGrid) {
    using enum BlockPoint::CardinalDirection;
    // A smaller x is east and a larger y is north here, the mirror of the usual x axis: from
    // (2,5), the point (1,4) is one step east and one south.
    EXPECT_EQ(BlockPoint(2, 5).DirectionTo({1, 4}), SE);
    EXPECT_EQ(BlockPoint(2, 5).DirectionTo({2, 6}), N);
    EXPECT_EQ(BlockPoint(2, 5).DirectionTo({2, 5}), None);
    EXPECT_TRUE(BlockPoint(2, 5).Adjacent({2, 6}));
    // Only steps along one axis count, so a diagonal is not adjacent. For neighbours on the
    // hexagonal board, use the lists of BubblesFooter instead.
    EXPECT_FALSE(BlockPoint(2, 5).Adjacent({3, 6}));
    // The last two arguments are the limits for both coordinates: -3 is raised to 0 and 12 lowered
    // to 9.
    EXPECT_EQ(BlockPoint(-3, 12, 0, 9), BlockPoint(0, 9));
    EXPECT_EQ(BlockPoint(3, -4).ToString(), "[3,-4]");
    EXPECT_EQ(std::hash<BlockPoint>()({6, 3}), 5u);
}

}  // namespace
}  // namespace test
}  // namespace veldrane
