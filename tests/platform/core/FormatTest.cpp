/*
 * Pins down the text that FormatValue gives for one value and spec, and how Format fills
 * placeholders with widths, escaped braces and dates. Expected results are written out in full, so
 * a change in rounding or grouping shows up as a failed row.
 */
#include "platform/core/Error.h"
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <limits>

namespace veldrane {
namespace {

TEST(Format, NumbersFollowTheirSpec) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Floats round from their short
    // decimal form, so 1.005f gives 1.01 although the stored value lies slightly below 1.005. A
    // result that rounds to zero loses its sign, as -0.4 shows.
    const std::tuple<FormatArg, std::string_view, std::string_view> cases[] = {
        {1234567, "", "1234567"},
        {std::numeric_limits<int64_t>::min(), "", "-9223372036854775808"},
        {0.1f, "", "0.1"},
        {0.1 + 0.2, "", "0.3"},
        {0.0001, "", "0.0001"},
        {0.00001234, "", "1.234E-05"},
        {1e15, "", "1E+15"},
        {-0.0, "", "0"},
        {std::numeric_limits<float>::infinity(), "N2", "Infinity"},
        {2.5f, "N0", "3"},
        {-2.5f, "N0", "-3"},
        {-0.4f, "N0", "0"},
        {1.005f, "N2", "1.01"},
        {999.999f, "N2", "1,000.00"},
        {123456789.0f, "N0", "123,456,800"},
        {-1234567, "N", "-1,234,567.00"},
        {0.00005, "f4", "0.0001"},
        {0.000005, "f4", "0.0000"},
        {-42, "D4", "-0042"},
        {0, "d", "0"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {0.125, "P1", "12.5 %"},
        {1234.6f, "#,###", "1,235"},
        {0, "#,###", ""},
        {7, "00", "07"},
        {0.996f, "0%", "100%"},
        {0.0f, "0%", "0%"},
        {1.5, "x0.0## s", "x1.5 s"},
        {true, "N2", "True"},
        {"text", "N2", "text"},
    };
    for (const auto& [value, spec, expected] : cases) EXPECT_EQ(FormatValue(value, spec), expected) << spec;
}

TEST(Format, PlaceholdersWidthsBracesAndDates) {
    EXPECT_EQ(Format("{1}{0}{1} {{{0}}}", "a", 2), "2a2 {a}");
    // Width counts characters, not bytes: the two characters get two spaces to reach 4. A width of
    // 1 cuts nothing off.
    EXPECT_EQ(Format("[{0,-4}][{0,4}][{1, 6:F1}][{0,1}]", "中文", 1.25), "[中文  ][  中文][   1.3][中文]");

    using namespace std::chrono;
    const auto time = sys_days(2024y / February / 29) + 13h + 5min + 9s;
    EXPECT_EQ(Format("{0:yyyy-MM-dd HH:mm:ss} {0:yy/M/d h}", time), "2024-02-29 13:05:09 24/2/29 1");
}

TEST(Format, BadFormatsThrow) {
    // One double is passed, so "{1}" has no argument and "{0:D}" asks a fraction for a
    // whole-number format.
    for (const char* format :
         {"{1}", "{", "}", "{0", "{}", "{a}", "{0,}", "{0x}", "{0:{}", "{0:D}", "{0,99999999999}"}) {
        EXPECT_THROW(Format(format, 1.5), ClientException) << format;
    }
}

}  // namespace
}  // namespace veldrane
