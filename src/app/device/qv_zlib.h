// One-shot zlib streams (RFC 1950) over byte strings.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace veldrane {

class qv_zlib {
public:
    static constexpr int kDefaultLevel = -1;

    // The length written to `dst`; 0 or below, zlib's status, when the stream did not end inside it.
    static int compress(std::string_view src, std::span<char> dst, int level);
    static int uncompress(std::string_view src, std::span<char> dst);
    // The inflated length, found through a scratch buffer of `tsize` bytes; -1 for anything but a whole stream.
    static int getplainsize(std::string_view src, int tsize);

    struct Zip {
        // Throws when zlib fails.
        static std::string Compress(std::string_view data, int level = 9);
        // Empty for bytes that are not a zlib stream.
        static std::string Uncompress(std::string_view data);
    };
};

}  // namespace veldrane
