// Bytes written as hexadecimal digits, for test data that is easier to read that way.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <string_view>

namespace veldrane::test {

inline std::string FromHex(std::string_view digits) {
    EXPECT_EQ(digits.size() % 2, 0u) << digits;
    std::string bytes;
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        unsigned char byte = 0;
        const std::string_view pair = digits.substr(i, 2);
        const auto [end, error] = std::from_chars(pair.begin(), pair.end(), byte, 16);
        EXPECT_TRUE(error == std::errc() && end == pair.end()) << pair;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

}  // namespace veldrane::test
