/*
 * Converts between cells and positions centred on the board's width, reading the column spacing
 * from the shared metrics at each call.
 */
#include "puzzle/board/Coordinate.h"

#include "puzzle/board/BubblesFooter.h"

namespace veldrane {

float Coordinate::SizeX() const { return BubblesFooter::zoom * BubblesFooter::PixelF; }

Vec3 Coordinate::PuzzleToWorld(float x, float y, bool isReverse) const {
    const bool isShifted = (std::fmod(y, 2.0f) != 0) != mIsEven;
    // With ten columns 60 apart, column 0 lands at -270, or -240 in a shifted row.
    const float column = SizeX() * (x - static_cast<float>(mWidth) / 2 + 0.5f);
    const float row = SizeY() * y;
    return {isShifted ? column + SizeX() / 2 : column, isReverse ? -row : row, 0};
}

Vec3 Coordinate::PuzzleToWorld(BlockPoint point, bool isReverse) const {
    return PuzzleToWorld(static_cast<float>(point.x), static_cast<float>(point.y), isReverse);
}

BlockPoint Coordinate::WorldToPuzzle(const Vec3& position, bool isReverse) const {
    const int row = RoundToInt((isReverse ? -position.y : position.y) / SizeY());
    // The row must be known first, because it decides the shift.
    const float x = IsShifted(row) ? position.x - SizeX() / 2 : position.x;
    return {RoundToInt(x / SizeX() + static_cast<float>(mWidth) / 2 - 0.5f), row};
}

}  // namespace veldrane
