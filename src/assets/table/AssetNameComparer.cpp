#include "assets/table/AssetNameComparer.h"

#include "platform/core/Text.h"
#include "platform/core/Unicode.h"

#include <clocale>
#include <cstdint>
#include <cwctype>

namespace veldrane::Orlin {
namespace {

constexpr char32_t kFirstNonAscii = 0x80;
constexpr char32_t kFirstAfterSurrogates = 0xE000;
constexpr char32_t kFirstSurrogatePair = 0x10000;
constexpr char32_t kBeyondUnicode = 0x110000;

char32_t NonAsciiKey(char32_t character) {
    if (character >= kFirstSurrogatePair) return character;
    // A locale of its own, so that the player's has no say.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    const char32_t upper = unicode ? static_cast<char32_t>(towupper_l(character, unicode)) : character;
    if (upper < kFirstNonAscii) return character;
    // In UTF-16 these sort after the characters that take two units.
    return upper >= kFirstAfterSurrogates ? upper + kBeyondUnicode : upper;
}

// Takes the first character off a name that is not empty, as a number that sorts by the rule.
inline char32_t TakeKey(std::string_view& name) {
    const char first = name.front();
    if (static_cast<uint8_t>(first) >= kFirstNonAscii) return NonAsciiKey(TakeCodePoint(name));
    name.remove_prefix(1);
    return static_cast<char32_t>(ToUpper(first));
}

// Compares as far as both go, and leaves in them what remains.
int CompareCommon(std::string_view& a, std::string_view& b) {
    while (!a.empty() && !b.empty()) {
        const char32_t keyA = TakeKey(a);
        const char32_t keyB = TakeKey(b);
        if (keyA != keyB) return keyA < keyB ? -1 : 1;
    }
    return 0;
}

}  // namespace

int AssetNameComparer::Compare(std::string_view a, std::string_view b) {
    const int order = CompareCommon(a, b);
    return order != 0 ? order : int{b.empty()} - int{a.empty()};
}

bool AssetNameComparer::StartsWith(std::string_view name, std::string_view prefix) {
    return CompareCommon(name, prefix) == 0 && prefix.empty();
}

size_t AssetNameComparer::Hash::operator()(std::string_view name) const {
    // FNV-1a.
    uint64_t hash = 0xcbf29ce484222325;
    while (!name.empty()) hash = (hash ^ TakeKey(name)) * 0x100000001b3;
    return hash;
}

}  // namespace veldrane::Orlin
