// The one case rule of asset names, for hashing, equality, order and prefixes alike: names compare as their UTF-16
// units in upper case, so "_" sorts after the letters.
#pragma once

#include <string_view>

namespace veldrane::Orlin {

struct AssetNameComparer {
    // Below, at or above 0.
    static int Compare(std::string_view a, std::string_view b);
    static bool StartsWith(std::string_view name, std::string_view prefix);

    struct Hash {
        size_t operator()(std::string_view name) const;
    };
    struct Equal {
        bool operator()(std::string_view a, std::string_view b) const { return a == b || Compare(a, b) == 0; }
    };
    struct Less {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
    };
};

}  // namespace veldrane::Orlin
