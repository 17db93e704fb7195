/*
 * Compares cells as points of a plain square grid, judging direction by the signs of the
 * coordinate differences alone.
 */
#include "puzzle/board/BlockPoint.h"

#include <fmt/core.h>

#include <array>
#include <cmath>

namespace veldrane {

float BlockPoint::DistanceTo(BlockPoint other) const {
    const float dx = static_cast<float>(x) - static_cast<float>(other.x);
    const float dy = static_cast<float>(y) - static_cast<float>(other.y);
    return std::sqrt(dx * dx + dy * dy);
}

BlockPoint::CardinalDirection BlockPoint::DirectionTo(BlockPoint other) const {
    // Must keep the order of CardinalDirection, since the index is cast to it: {5,1} seen from
    // {2,4} gives {1,-1}, index 1, NE. Equal points give {0,0}, which is not listed.
    constexpr std::array<BlockPoint, 8> kSteps{{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};
    const BlockPoint step{(x > other.x) - (x < other.x), (y > other.y) - (y < other.y)};
    const auto found = std::ranges::find(kSteps, step);
    return found == kSteps.end() ? CardinalDirection::None : static_cast<CardinalDirection>(found - kSteps.begin());
}

std::string BlockPoint::ToString() const { return fmt::format("[{},{}]", x, y); }

}  // namespace veldrane
