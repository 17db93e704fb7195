/*
 * Converts between UTF-8 and UTF-16 and cuts bytes into lines. GetView decides how much of the
 * data counts as text, and the whole-text conversions build on it. Decode and Convert instead fill
 * a caller's span character by character.
 */
#include "foundation/UTF8.h"

#include "platform/core/Files.h"
#include "platform/core/Unicode.h"

#include <utf8.h>

#include <algorithm>

namespace veldrane {
namespace Orlin {
namespace {

constexpr int kFirstHighSurrogate = 0xD800;
constexpr int kFirstLowSurrogate = 0xDC00;
constexpr int kFirstPaired = 0x10000;
constexpr int kLastCodePoint = 0x10FFFF;

// Counts a byte that can start no character as a sequence of one.
size_t SequenceLength(char first) {
    const auto lead = static_cast<unsigned char>(first);
    // 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could only begin overlong forms,
    // so all of them count as one.
    if (lead < 0xC2 || lead > 0xF7) return 1;
    return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace

std::string_view UTF8::GetView(std::string_view bytes) {
    const size_t valid = ValidUtf8Length(bytes);
    if (valid == bytes.size()) return bytes;
    // The first bad sequence is a cut-off one only if its lead byte asks for more bytes than
    // remain. "ab" followed by E2 82 gives 2 + 3 > 4 and keeps "ab"; "ab" followed by FF gives 2 +
    // 1 > 3, which is false, and the whole text is dropped.
    const bool cutOff = valid + SequenceLength(bytes[valid]) > bytes.size();
    return bytes.substr(0, cutOff ? valid : 0);
}

std::u16string UTF8::GetNativeChars(std::string_view bytes) { return ToUtf16(GetView(bytes)); }

int UTF8::Decode(std::span<char16_t> dest, std::string_view source) {
    size_t written = 0;
    while (!source.empty() && written < dest.size()) {
        const size_t length = SequenceLength(source[0]);
        // A character cut off by the end keeps what was decoded before it, while a malformed one
        // makes the result 0, although earlier units are already in `dest`.
        if (length > source.size()) break;
        const std::string_view sequence = source.substr(0, length);
        if (!IsValidUtf8(sequence)) return 0;
        // Four bytes encode a character above 0xFFFF, which takes a surrogate pair; the pair is
        // written whole or not at all.
        const size_t units = length == 4 ? 2 : 1;
        if (written + units > dest.size()) break;
        utf8::unchecked::utf8to16(sequence.begin(), sequence.end(), &dest[written]);
        written += units;
        source.remove_prefix(length);
    }
    return static_cast<int>(written);
}

int UTF8::Convert(std::span<char> dest, std::u16string_view source) {
    size_t written = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        int character = source[i];
        if (character >= kFirstHighSurrogate && character < kFirstLowSurrogate) {
            // A high surrogate at the very end has no partner and is dropped.
            if (++i == source.size()) break;
            // D83D DE00 gives 0x3D * 0x400 + 0x200 + 0x10000 = 0x1F600.
            character = (character - kFirstHighSurrogate) * 0x400 + (source[i] - kFirstLowSurrogate) + kFirstPaired;
            if (character > kLastCodePoint) character = ' ';
        }
        char bytes[4];
        const size_t length = utf8::unchecked::append(character, bytes) - bytes;
        if (written + length > dest.size()) break;
        std::copy_n(bytes, length, &dest[written]);
        written += length;
    }
    return static_cast<int>(written);
}

void UTF8::SaveText(const std::string& uri, std::string_view text) { Files::Replace(uri, text); }

}  // namespace Orlin

std::optional<std::string_view> qv_table::readLine(std::string_view dat, size_t start) {
    if (start >= dat.size()) return std::nullopt;
    const size_t lineFeed = dat.find('\n', start);
    // For "ab\ncd", start 0 gives "ab\n" and start 3 gives "cd". Adding each line's size to
    // `start` therefore leads to the next line and finally to no result.
    return dat.substr(start, lineFeed == dat.npos ? dat.npos : lineFeed - start + 1);
}

}  // namespace veldrane
