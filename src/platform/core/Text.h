// Work on byte strings that no locale can change. Letter case and blanks are those of ASCII; Unicode.h has the rest.
// A result that is a string_view points into the argument.
#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace veldrane {

inline constexpr std::string_view kBlanks = " \t\n\v\f\r";

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr bool IsAsciiLetter(char c) { return ToLower(c) != ToUpper(c); }
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

// Empty pieces are kept, so there is always one piece more than there are separators.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::vector<std::string_view> Split(std::string_view text, std::string_view separator);
// From the left, without overlaps. Throws when `from` is empty.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

std::string_view Trim(std::string_view text, std::string_view characters = kBlanks);
std::string_view TrimStart(std::string_view text, std::string_view characters = kBlanks);
std::string_view TrimEnd(std::string_view text, std::string_view characters = kBlanks);

// Below, at or above 0, by the bytes in upper case.
int CompareIgnoreCase(std::string_view a, std::string_view b);
// The same, except that of two texts that differ only in case the one with the first small letter comes first.
int CompareAlphabetically(std::string_view a, std::string_view b);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);

struct IgnoreCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const;
};
struct IgnoreCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};

// Searched by string_view, like StringMap.
template <class Value>
using IgnoreCaseMap = std::unordered_map<std::string, Value, IgnoreCaseHash, IgnoreCaseEqual>;

// The whole text as one finite decimal number, with an optional sign and blanks around it. None for anything else,
// also for a number that does not fit the type.
template <class Number>
    requires std::integral<Number> || std::floating_point<Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

enum class LetterCase { Lower, Upper };

// Two digits for each byte.
std::string ToHex(std::string_view bytes, LetterCase letters = LetterCase::Lower);

// The standard alphabet, padded, on one line.
std::string ToBase64(std::string_view bytes);
// Blanks are skipped. None for any other stray character or for wrong padding.
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace veldrane
