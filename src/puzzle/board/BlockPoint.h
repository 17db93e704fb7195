// A cell of the board. In play row 0 is the top row and rows count downward.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

namespace veldrane {

struct BlockPoint {
    enum class CardinalDirection { None = -1, N, NE, E, SE, S, SW, W, NW };

    static const BlockPoint Empty;

    int x = 0;
    int y = 0;

    constexpr BlockPoint() = default;
    constexpr BlockPoint(int column, int row) : x(column), y(row) {}
    // Each coordinate is clamped into [min, max].
    constexpr BlockPoint(int column, int row, int min, int max)
        : x(std::max(min, std::min(column, max))), y(std::max(min, std::min(row, max))) {}

    constexpr bool operator==(const BlockPoint&) const = default;
    constexpr BlockPoint operator-(BlockPoint other) const { return {x - other.x, y - other.y}; }

    constexpr void SetFromOffset(BlockPoint to, BlockPoint from) { *this = to - from; }
    constexpr void SetFromOffset(BlockPoint to, BlockPoint from, int min, int max) {
        *this = {to.x - from.x, to.y - from.y, min, max};
    }

    // These three see a square grid; the board's six neighbours come from BubblesFooter.
    float DistanceTo(BlockPoint other) const;
    bool Adjacent(BlockPoint other) const { return DistanceTo(other) == 1; }
    // Where this point lies as seen from the other.
    CardinalDirection DirectionTo(BlockPoint other) const;

    // "[x,y]".
    std::string ToString() const;
};

inline constexpr BlockPoint BlockPoint::Empty{};

}  // namespace veldrane

template <>
struct std::hash<veldrane::BlockPoint> {
    size_t operator()(veldrane::BlockPoint point) const { return static_cast<size_t>(point.x ^ point.y); }
};
