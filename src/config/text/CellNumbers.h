// Integers as table cells hold them: the digits up to the first other character, wrapping when there are too many.
// A cell without digits is 0.
#pragma once

#include "platform/core/Text.h"

#include <cstdint>

namespace veldrane::Orlin::Excel {

template <std::unsigned_integral Unsigned>
constexpr Unsigned LeadingDigits(std::string_view cell) {
    Unsigned value = 0;
    for (size_t i = 0; i < cell.size() && IsDigit(cell[i]); ++i) value = value * 10 + (cell[i] - '0');
    return value;
}

// After an optional sign.
constexpr int32_t LeadingInt(std::string_view cell) {
    const bool negative = cell.starts_with('-');
    if (negative || cell.starts_with('+')) cell.remove_prefix(1);
    const auto magnitude = LeadingDigits<uint32_t>(cell);
    return static_cast<int32_t>(negative ? 0 - magnitude : magnitude);
}

}  // namespace veldrane::Orlin::Excel
