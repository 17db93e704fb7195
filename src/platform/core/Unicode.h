// Texts are UTF-8 throughout; UTF-16 appears only where a rule counts in its units. Nothing here fails: whatever is
// not valid reads as U+FFFD. Safe on any thread.
#pragma once

#include <string>
#include <string_view>

namespace veldrane {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Takes the first character off a text that is not empty: `while (!text.empty()) Draw(TakeCodePoint(text));`.
char32_t TakeCodePoint(std::string_view& text);
void AppendCodePoint(std::string& text, char32_t character);

std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);
size_t Utf16Length(std::string_view text);

// How many bytes at the start are whole, valid characters.
size_t ValidUtf8Length(std::string_view bytes);
inline bool IsValidUtf8(std::string_view bytes) { return ValidUtf8Length(bytes) == bytes.size(); }
std::string ToValidUtf8(std::string_view bytes);
std::string_view WithoutByteOrderMark(std::string_view text);

bool IsWhiteSpace(char32_t character);
bool IsLetter(char32_t character);
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace veldrane
