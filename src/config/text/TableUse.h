// What the `use` cell of a line of the table index asks for: "u" Lua, "c" the client's records, "x" both.
#pragma once

#include <string_view>

namespace veldrane::Orlin {

struct TableUse {
    explicit constexpr TableUse(std::string_view letters)
        : useLua(letters.find_first_of("ux") != letters.npos), useCS(letters.find_first_of("cx") != letters.npos) {}

    bool useLua;
    bool useCS;
};

}  // namespace veldrane::Orlin
