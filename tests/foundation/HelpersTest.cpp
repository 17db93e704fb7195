/*
 * Checks small helpers for arithmetic, string comparison and UTF-8 at their edges, mostly as
 * tables of input and expected result.
 */
#include "foundation/FPMath.h"
#include "foundation/GCOptimize.h"
#include "foundation/UTF8.h"

#include <gtest/gtest.h>

namespace veldrane {
namespace {

// A sum too large stops at INT64_MAX, but a negative addend stops at 0: 5 and -10 give 0, not -5.
// A value that is already negative stays so when the addend is 0 or more, as -10 and 5 give -5.
TEST(FPMath, SumsSaturateOnlyOnRealOverflow) {
    const int64_t cases[][3] = {{INT64_MAX, 1, INT64_MAX}, {5, -10, 0}, {-10, 5, -5},     {-10, 0, -10},
                                {INT64_MIN, -1, 0},        {10, -4, 6}, {1, INT64_MIN, 0}};
    for (const auto& [value, num, sum] : cases) EXPECT_EQ(FPMath::ClampAddLong(value, num), sum) << value << "+" << num;
}

TEST(FPMath, BearingsRunClockwiseFromUp) {
    EXPECT_EQ(FPMath::GetAngle(0, 1), 0);
    EXPECT_EQ(FPMath::GetAngle(1, 0), 90);
    EXPECT_EQ(FPMath::GetAngle(0, -1), 180);
    // The Vec3 form does not take y as up: a bearing from x and y would be near 349, while x and z
    // give 270.
    EXPECT_EQ(FPMath::GetAngle(Vec3(-1, 5, 0)), 270);
    // Cuts toward zero; rounding or flooring would give -1.24.
    EXPECT_FLOAT_EQ(FPMath::GetFloat2(-1.239f), -1.23f);
}

// The text must equal the first n characters of one piece followed by the first m of the other. A
// count beyond its piece throws.
TEST(GCOptimize, ComparesWithTwoPieces) {
    EXPECT_TRUE(GCOptimize::StringCompare("ab", "ax", 1, "by", 1));
    EXPECT_FALSE(GCOptimize::StringCompare("ab", "a", 1, "c", 1));
    EXPECT_TRUE(GCOptimize::StringCompare("", "a", 0, "b", 0));
    EXPECT_FALSE(GCOptimize::StringCompare("ab", "", 0, "ab", 2));
    EXPECT_THROW(GCOptimize::StringCompare("ab", "a", 2), ClientException);
}

// A character cut off at the end loses just itself, but an overlong form, a stray continuation
// byte, a surrogate or a value above U+10FFFF empties the whole result, valid start included.
TEST(UTF8, MalformedTextIsEmptyAndACutOffCharacterIsDropped) {
    const std::pair<std::string_view, std::u16string_view> cases[] = {
        {"aé中😀", u"aé中😀"}, {"ab\xE4\xB8", u"ab"},   {"ab\xC0\x80", u""},
        {"ab\x80", u""},       {"ab\xED\xA0\x80", u""}, {"\xF4\x90\x80\x80", u""},
    };
    for (const auto& [bytes, expected] : cases) {
        char16_t units[16];
        EXPECT_TRUE(std::u16string_view(units, Orlin::UTF8::Decode(units, bytes)) == expected) << bytes;
        EXPECT_TRUE(Orlin::UTF8::GetNativeChars(bytes) == expected) << bytes;
    }
}

TEST(UTF8, StartsNoCharacterThatDoesNotFit) {
    char16_t units[2];
    EXPECT_EQ(Orlin::UTF8::Decode(units, "a😀"), 1);
    char bytes[7];
    // "a" and the emoji take 1 + 4 bytes, and the last character's 3 would make 8 in a buffer of
    // 7.
    EXPECT_EQ(std::string_view(bytes, Orlin::UTF8::Convert(bytes, u"a😀中")), "a😀");
    // A lone low surrogate is written as three bytes, while a high one at the end is dropped
    // although it would fit.
    EXPECT_EQ(std::string_view(bytes, Orlin::UTF8::Convert(bytes, std::u16string{0xDC00, 0xD800})), "\xED\xB0\x80");
}

TEST(UTF8, LinesKeepTheirEnds) {
    EXPECT_EQ(qv_table::readLine("a\r\nb", 0), "a\r\n");
    EXPECT_EQ(qv_table::readLine("a\r\nb", 3), "b");
    EXPECT_FALSE(qv_table::readLine("a\r\nb", 4));
}

}  // namespace
}  // namespace veldrane
