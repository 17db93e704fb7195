/*
 * Checks the text helpers against fixed inputs, from splitting and number parsing to byte and
 * Unicode conversion. Text that cannot be parsed or decoded gives a result that tests false, while
 * the Unicode conversions put U+FFFD in place of what is invalid. The cases share no state.
 */
#include "platform/core/Text.h"
#include "platform/core/Unicode.h"

#include <gmock/gmock.h>

namespace veldrane {
namespace {

using testing::ElementsAre;
using namespace std::string_view_literals;

TEST(Text, SplitsTrimsAndIgnoresCase) {
    EXPECT_THAT(Split("a**b*", '*'), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(Split("", '*'), ElementsAre(""));
    // Matches are taken from the left and do not overlap: the first two letters become "b" and the
    // third, now alone, stays.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Trim(" \ta b\r\n"), "a b");
    EXPECT_EQ(Trim("  "), "");
    EXPECT_LT(CompareIgnoreCase("ab", "ABc"), 0);
    EXPECT_GT(CompareIgnoreCase("b", "AZ"), 0);
    EXPECT_FALSE(EndsWithIgnoreCase("g", ".PNG"));
    EXPECT_TRUE((IgnoreCaseMap<int>{{"Ui/Banner", 1}}.contains("uI/bANNER"sv)));
}

TEST(Text, NumbersMustFillTheWholeText) {
    EXPECT_EQ(ParseNumber<int>(" +12\t"), 12);
    EXPECT_EQ(ParseNumber<int>("-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseNumber<float>("-.5e1"), -5.0f);
    for (const char* text : {"", "+", "+-1", "12x", "1.5", "1 2", "2147483648"})
        EXPECT_FALSE(ParseNumber<int>(text)) << text;
    for (const char* text : {"1,5", "nan", "inf", "1e99"}) EXPECT_FALSE(ParseNumber<float>(text)) << text;
}

TEST(Text, HexAndBase64) {
    // The sv suffix keeps the zero byte, at which a plain literal would end.
    EXPECT_EQ(ToHex("\x00\xAB"sv), "00ab");

    for (const auto& [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    EXPECT_EQ(FromBase64("Zm9v\r\nYg=="), "foob");
    for (const char* text : {"Zg", "Z===", "Z=g=", "Zm9*"}) EXPECT_FALSE(FromBase64(text)) << text;
}

TEST(Unicode, ConvertsAndReplacesWhatIsInvalid) {
    EXPECT_TRUE(ToUtf16("aé中😀") == u"aé中😀");
    EXPECT_EQ(ToUtf8(u"aé中😀"), "aé中😀");
    // Counted in UTF-16 units, where the emoji is a surrogate pair: 1 + 1 + 1 + 2.
    EXPECT_EQ(Utf16Length("aé中😀"), 5u);
    EXPECT_EQ(ToValidUtf8("a\xFFz\xE4"), "a\uFFFDz\uFFFD");
    // A high surrogate with no low one after it is replaced alone, so the letter behind it
    // survives.
    EXPECT_EQ(ToUtf8(std::u16string{0xD83D, 'a'}), "\uFFFDa");
    EXPECT_EQ(TrimWhiteSpace("\u3000 a\u00A0b\u00A0\n"), "a\u00A0b");
    EXPECT_TRUE(IsLetter(U'中') && IsLetter(U'é'));
    EXPECT_FALSE(IsLetter(U'_') || IsLetter(U'€'));
}

}  // namespace
}  // namespace veldrane
