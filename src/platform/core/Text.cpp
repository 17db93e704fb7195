/*
 * Splits, trims, compares and encodes byte strings. Comparing, matching and hashing without regard
 * to case all go through Folded, so texts that count as equal also hash alike, which IgnoreCaseMap
 * relies on. Splitting and trimming copy no text, while replacing, case mapping and encoding build
 * new strings. OpenSSL does the Base64 work, after FromBase64 has checked digits and padding
 * itself.
 */
#include "platform/core/Text.h"

#include "platform/core/Error.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>

namespace veldrane {
namespace {

std::string MapCharacters(std::string_view text, char (*map)(char)) {
    std::string mapped(text);
    std::ranges::transform(mapped, mapped.begin(), map);
    return mapped;
}

// Unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
unsigned char Folded(char c) { return static_cast<unsigned char>(ToUpper(c)); }

const unsigned char* AsBytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* AsWritableBytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

bool IsBase64Digit(char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '+' || c == '/'; }

}  // namespace

std::string ToLower(std::string_view text) { return MapCharacters(text, ToLower); }
std::string ToUpper(std::string_view text) { return MapCharacters(text, ToUpper); }

std::vector<std::string_view> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    // An empty separator would be found at 0 forever without advancing, so it leaves the text as
    // one piece. "a,,b" split at "," gives "a", "" and "b".
    for (size_t at; !separator.empty() && (at = text.find(separator)) != text.npos;) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.push_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) Fail("the text to replace is empty");
    std::string result;
    // The search goes on behind each match in the source, so inserted text is never searched: "aa"
    // to "a" turns "aaa" into "aa".
    for (size_t at; (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
        result.append(text, 0, at).append(to);
    }
    return result.append(text);
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string_view TrimStart(std::string_view text, std::string_view characters) {
    // When nothing is left to keep, the search gives npos, which substr would reject; the minimum
    // turns it into an empty view.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    // Here npos + 1 wraps to 0, which gives the empty view.
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    const auto [inA, inB] = std::ranges::mismatch(a, b, {}, Folded, Folded);
    // A text that is the beginning of the other comes first: "ab" is below "ABC".
    if (inA == a.end()) return inB == b.end() ? 0 : -1;
    return inB == b.end() ? 1 : Folded(*inA) - Folded(*inB);
}

int CompareAlphabetically(std::string_view a, std::string_view b) {
    const int byLetters = CompareIgnoreCase(a, b);
    // The sides are swapped because small letters have the higher byte values; so "a" comes before
    // "A".
    return byLetters != 0 ? byLetters : b.compare(a);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, Folded, Folded); }

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix yields a shorter piece, which cannot be equal.
    return EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

size_t IgnoreCaseHash::operator()(std::string_view text) const {
    // FNV-1a.
    uint64_t hash = 0xcbf29ce484222325;
    for (const char c : text) hash = (hash ^ Folded(c)) * 0x100000001b3;
    return static_cast<size_t>(hash);
}

std::string ToHex(std::string_view bytes, LetterCase letters) {
    const char* const digits = letters == LetterCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Unsigned, or a byte from 0x80 up could give a negative index.
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Every 3 bytes begun take 4 digits: 4 bytes need (4 + 2) / 3 * 4 = 8.
std::string ToBase64(std::string_view bytes) {
    // The encoder's terminator lands on the string's own.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(AsWritableBytes(text), AsBytes(bytes), static_cast<int>(bytes.size()));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return kBlanks.find(c) != kBlanks.npos; });
    const std::string_view unpadded = TrimEnd(digits, "=");
    const size_t padding = digits.size() - unpadded.size();
    // An '=' before the end stays in the unpadded part and is refused as a digit. Empty input
    // passes and gives an empty string.
    if (digits.size() % 4 != 0 || padding > 2 || !std::ranges::all_of(unpadded, IsBase64Digit)) return std::nullopt;

    std::string bytes(digits.size() / 4 * 3, '\0');
    EVP_DecodeBlock(AsWritableBytes(bytes), AsBytes(digits), static_cast<int>(digits.size()));
    // The decoder writes a zero byte for each '=', which is cut off here: "TWE=" decodes to 3
    // bytes, of which 2 stay.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace veldrane
