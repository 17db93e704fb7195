// The geometry of the hexagonal grid: from a cell to its position on the board and back. Every other row is shifted
// half a column to the right and holds one cell less. The one in use is BubblesFooter::coordinate.
#pragma once

#include "platform/core/Maths.h"
#include "puzzle/board/BlockPoint.h"

namespace veldrane {

struct Coordinate {
    // Rounded on purpose: where a shot parks depends on it.
    static constexpr float kRowPitch = 0.866f;

    int mWidth = 10;
    int mHeight = 100;
    // Whether the even rows are the shifted ones.
    bool mIsEven = false;

    // The distance between two columns, and between two rows.
    float SizeX() const;
    float SizeY() const { return SizeX() * kRowPitch; }

    bool IsShifted(int row) const { return (row % 2 != 0) != mIsEven; }
    int RowWidth(int row) const { return IsShifted(row) ? mWidth - 1 : mWidth; }
    // Rows have no upper bound here.
    bool Contains(BlockPoint point) const { return point.x >= 0 && point.y >= 0 && point.x < RowWidth(point.y); }
    // Brings a point from beyond its row's end back to the last column.
    BlockPoint CorrectPoint(BlockPoint point) const { return {std::min(point.x, RowWidth(point.y) - 1), point.y}; }

    // With `isReverse`, as in play, rows go down the screen; in the level editor they go up.
    Vec3 PuzzleToWorld(float x, float y, bool isReverse) const;
    Vec3 PuzzleToWorld(BlockPoint point, bool isReverse) const;
    // The nearest cell, which may lie outside the board.
    BlockPoint WorldToPuzzle(const Vec3& position, bool isReverse) const;
};

}  // namespace veldrane
