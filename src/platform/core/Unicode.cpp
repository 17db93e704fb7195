/*
 * Converts between UTF-8, UTF-16 and code points, and classifies and trims characters.
 * TakeCodePoint and AppendCodePoint do the checking for most of it: one decodes a character and
 * the other encodes it, each putting U+FFFD in place of what is invalid. The unchecked calls of
 * the UTF-8 library are made only on input that has been validated first.
 */
#include "platform/core/Unicode.h"

#include "platform/core/Text.h"

#include <utf8.h>

#include <algorithm>
#include <clocale>
#include <cwctype>

namespace veldrane {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstPaired = 0x10000;

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

char32_t TakeCodePoint(std::string_view& text) {
    // Nothing is removed here, so a loop must test for empty text itself.
    if (text.empty()) return kReplacementCharacter;
    const char* next = text.data();
    // Four bytes hold the longest character. A following character cut off by the limit does no
    // harm, since any valid length above 0 means that the first one is whole.
    if (static_cast<unsigned char>(*next) < 0x80 || ValidUtf8Length(text.substr(0, 4)) > 0) {
        const char32_t character = utf8::unchecked::next(next);
        text.remove_prefix(next - text.data());
        return character;
    }
    // One byte goes at a time, so loops always advance. A lone E2 82, the start of a three-byte
    // character, yields two U+FFFD.
    text.remove_prefix(1);
    return kReplacementCharacter;
}

void AppendCodePoint(std::string& text, char32_t character) {
    const bool valid = character <= kLastCodePoint && !IsHighSurrogate(character) && !IsLowSurrogate(character);
    utf8::unchecked::append(valid ? character : kReplacementCharacter, std::back_inserter(text));
}

std::u16string ToUtf16(std::string_view text) {
    // Recurses once at most, because the repaired text is valid.
    if (!IsValidUtf8(text)) return ToUtf16(ToValidUtf8(text));
    std::u16string units;
    // UTF-8 never has fewer bytes than UTF-16 has units, so this is enough.
    units.reserve(text.size());
    utf8::unchecked::utf8to16(text.begin(), text.end(), std::back_inserter(units));
    return units;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += TakeCodePoint(text);
    return characters;
}

std::string ToUtf8(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t character = text[i];
        if (IsHighSurrogate(character) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // increment skips the second half. A half without its partner falls through and
            // becomes U+FFFD.
            character = kFirstPaired + ((character - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        AppendCodePoint(bytes, character);
    }
    return bytes;
}

std::string ToUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t character : text) AppendCodePoint(bytes, character);
    return bytes;
}

// Counts the units ToUtf16 would produce without building them; characters from U+10000 up take
// two.
size_t Utf16Length(std::string_view text) {
    size_t length = 0;
    while (!text.empty()) length += TakeCodePoint(text) >= kFirstPaired ? 2 : 1;
    return length;
}

size_t ValidUtf8Length(std::string_view bytes) {
    return static_cast<size_t>(utf8::find_invalid(bytes.begin(), bytes.end()) - bytes.begin());
}

std::string ToValidUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) AppendCodePoint(text, TakeCodePoint(bytes));
    return text;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

bool IsWhiteSpace(char32_t character) {
    constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x09, 0x0D},     {0x20, 0x20},     {0x85, 0x85},     {0xA0, 0xA0},     {0x1680, 0x1680},
        {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}};
    return std::ranges::any_of(kRanges,
                               [=](auto range) { return character >= range.first && character <= range.second; });
}

bool IsLetter(char32_t character) {
    if (character < 0x80) return IsAsciiLetter(static_cast<char>(character));
    // The C library's own Unicode tables, whatever locale the process runs in.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    // If the locale could not be made, only ASCII letters count.
    return unicode && iswalpha_l(character, unicode);
}

std::string_view TrimWhiteSpace(std::string_view text) {
    // Both start at the end, so text of nothing but white space gives an empty view.
    size_t first = text.size();
    size_t end = text.size();
    for (std::string_view rest = text; !rest.empty();) {
        const size_t start = text.size() - rest.size();
        if (IsWhiteSpace(TakeCodePoint(rest))) continue;
        // Only the first visible character lowers `first`, while each one moves `end`. For "  a b
        // " they finish at 2 and 5, which keeps the inner space.
        first = std::min(first, start);
        end = text.size() - rest.size();
    }
    return text.substr(first, end - first);
}

}  // namespace veldrane
