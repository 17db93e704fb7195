/*
 * Works out which cells touch or belong with a given cell on a board whose shifted rows sit half a
 * cell over, and holds two geometry helpers for segments. The list builders pass an ordered set of
 * sides to AddSide, which reads the shared `coordinate`, so that must describe the current board
 * first. They append to the caller's list, except GetNeighbor2Points, which clears it.
 */
#include "puzzle/board/BubblesFooter.h"

#include <initializer_list>

namespace veldrane {
namespace {

enum class Side { Left, Right, LowerLeft, LowerRight, UpperLeft, UpperRight };
using enum Side;

// Each side checks only the edges that it moves towards, so the right side of a full row lists a cell that the
// shifted rows beside it lack.
void AddSide(PointList& list, BlockPoint from, Side side) {
    const Coordinate& coordinate = BubblesFooter::coordinate;
    const bool isShifted = coordinate.IsShifted(from.y);
    const bool isUpper = side == UpperLeft || side == UpperRight;
    // Only the top edge is checked: from the last row, the lower sides still yield cells one row
    // further down.
    if (isUpper && from.y < 1) return;
    const int y = isUpper ? from.y - 1 : from.y + 1;

    switch (side) {
        case Left:
            if (from.x >= 1) list.Add({from.x - 1, from.y});
            break;
        case Right:
            if (from.x + 1 < coordinate.RowWidth(from.y)) list.Add({from.x + 1, from.y});
            break;
        case LowerLeft:
        case UpperLeft:
            // In a shifted row, x = 2 touches columns 2 and 3 of the rows beside it; in a full
            // row, columns 1 and 2.
            if (const int x = isShifted ? from.x : from.x - 1; x >= 0) list.Add({x, y});
            break;
        case LowerRight:
        case UpperRight:
            if (isShifted ? from.x + 1 < coordinate.mWidth : from.x >= 0)
                list.Add({isShifted ? from.x + 1 : from.x, y});
            break;
    }
}

void AddSides(PointList& list, BlockPoint from, std::initializer_list<Side> sides) {
    for (const Side side : sides) AddSide(list, from, side);
}

// A shape's second cell may be the slot past the end of a shifted row.
void AddShapeRight(PointList& list, BlockPoint from) {
    if (from.x + 1 < BubblesFooter::coordinate.mWidth) list.Add({from.x + 1, from.y});
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void BubblesFooter::GetNeighborPoints(BlockPoint point, PointList& list) {
    AddSides(list, point, {Left, Right, LowerLeft, LowerRight, UpperLeft, UpperRight});
}

// Same cells as GetNeighborPoints in another order. Cells off an edge are skipped, so a position
// in the list does not identify a side.
void BubblesFooter::GetClockwisePoints(BlockPoint point, PointList& list) {
    AddSides(list, point, {UpperLeft, UpperRight, Right, LowerRight, LowerLeft, Left});
}

// Includes the point itself and, in a shifted row, the slot past its end.
void BubblesFooter::GetSameLinePoints(BlockPoint point, PointList& list) {
    for (int x = 0; x < coordinate.mWidth; ++x) list.Add({x, point.y});
}

void BubblesFooter::GetWoodTwoPoints(PointList& list, BlockPoint point) { AddShapeRight(list, point); }

void BubblesFooter::GetWoodTriPoints(PointList& list, BlockPoint point) {
    AddSides(list, point, {UpperLeft, UpperRight});
}

void BubblesFooter::GetIceCubeTriPoints(PointList& list, BlockPoint point) {
    // The cell of the same column comes first.
    if (coordinate.IsShifted(point.y)) {
        AddSides(list, point, {LowerLeft, LowerRight});
    } else {
        AddSides(list, point, {LowerRight, LowerLeft});
    }
}

void BubblesFooter::GetIceCubeDimondPoints(PointList& list, BlockPoint point) {
    AddShapeRight(list, point);
    AddSides(list, point, {UpperRight, LowerRight});
}

// Grows outward ring by ring; a `count` of 1 or less gives just the direct neighbours. From the
// second ring on, the start cell is listed too, as a neighbour of its neighbours.
void BubblesFooter::GetNeighbor2Points(PointList& list, BlockPoint point, int count) {
    list.Clear();
    GetNeighborPoints(point, list);
    int expanded = 0;
    for (int ring = 1; ring < count; ++ring) {
        // `end` is fixed before the ring adds cells, and `expanded` carries over, so each cell is
        // expanded once.
        for (const int end = list.Count(); expanded < end; ++expanded) {
            PointList neighbors;
            GetNeighborPoints(list[expanded], neighbors);
            for (const BlockPoint neighbor : neighbors) {
                if (!list.Contains(neighbor)) list.Add(neighbor);
            }
        }
    }
}

Vec3 BubblesFooter::GetIntersectPoint(Vec2 aStart, Vec2 aEnd, Vec2 bStart, Vec2 bEnd) {
    const Vec2 a = aEnd - aStart;
    const Vec2 b = bEnd - bStart;
    const float determinant = Cross(a, b);
    // Parallel segments, overlapping ones included, count as not meeting, which Vec3(0) stands
    // for.
    if (determinant == 0) return Vec3(0);

    const Vec2 gap = aStart - bStart;
    // Both values are fractions of their segment. For (0,0)-(4,0) and (2,-1)-(2,1) the determinant
    // is 8 and both are 4 / 8 = 0.5, giving (2,0).
    const float alongB = Cross(a, gap) / determinant;
    const float alongA = Cross(b, gap) / determinant;
    const bool isOutside = alongB < 0 || alongB > 1 || alongA < 0 || alongA > 1;
    const bool meetAtStarts = alongA == 0 && alongB == 0;
    return isOutside || meetAtStarts ? Vec3(0) : Vec3(aStart + a * alongA, 0);
}

float BubblesFooter::GetDistancePointToLine(Vec2 point, Vec2 start, Vec2 end) {
    const Vec2 line = end - start;
    // The projection as a fraction of the segment. If start equals end this is 0 / 0, and NaN
    // fails both comparisons, giving kBeyondSegment.
    const float along = glm::dot(point - start, line) / glm::dot(line, line);
    return along >= 0 && along <= 1 ? glm::length(start + line * along - point) : kBeyondSegment;
}

}  // namespace veldrane
