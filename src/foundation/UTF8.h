// How the client reads the texts of its packages: all or nothing. Malformed UTF-8 anywhere gives the empty text, with
// no log line; only a character cut off by the end of the data is simply dropped. A byte-order mark is kept.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace veldrane {
namespace Orlin {

class UTF8 {
public:
    // The part of the bytes that counts as text, without a copy.
    static std::string_view GetView(std::string_view bytes);
    static std::string GetString(std::string_view bytes) { return std::string(GetView(bytes)); }
    static std::string Utf8ToString(std::string_view data) { return GetString(data); }
    // The text as UTF-16 units.
    static std::u16string GetNativeChars(std::string_view bytes);

    // Both stop before a character that does not fit, write no terminator and give the count written. One unit for
    // each byte is always enough to decode, and three bytes for each unit to encode.
    static int Decode(std::span<char16_t> dest, std::string_view source);
    static int Convert(std::span<char> dest, std::u16string_view source);

    // Replaces the file safely, adding no byte-order mark. Throws when that fails.
    static void SaveText(const std::string& uri, std::string_view text);
};

}  // namespace Orlin

namespace qv_table {

// The bytes from `start` up to and including the next line feed, or up to the end; none when `start` is at the end.
std::optional<std::string_view> readLine(std::string_view dat, size_t start);

}  // namespace qv_table
}  // namespace veldrane
