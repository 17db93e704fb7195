/*
 * Finds a picture's kind and size by walking the parts of the file, decompressing nothing. The
 * first bytes choose the walk: the one for PNG goes through every chunk up to the end mark and
 * verifies each checksum, while the one for JPEG stops at the first frame header. All reads go
 * through Slice, so a file that ends early throws instead of being read past its end.
 */
#include "platform/render/ImageFile.h"

#include "platform/core/Error.h"
#include "platform/render/Image.h"

#include <zlib.h>

namespace veldrane {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xff\xd8";

// The offset is tested first, so the subtraction cannot wrap, and no sum of offset and size is
// formed that could.
std::string_view Slice(std::string_view bytes, size_t offset, size_t size) {
    if (offset > bytes.size() || size > bytes.size() - offset) Fail("bad picture: it is cut short");
    return bytes.substr(offset, size);
}

uint32_t BigEndian(std::string_view bytes, size_t offset, size_t size) {
    uint32_t value = 0;
    // The cast keeps a byte of 0x80 or more from being extended with its sign. The bytes 02 D0
    // give 2 * 256 + 208 = 720.
    for (const char byte : Slice(bytes, offset, size)) value = value << 8 | static_cast<uint8_t>(byte);
    return value;
}

// A chunk is its data's length, a name, the data, and a checksum of name and data.
ImageFile InspectPng(std::string_view bytes) {
    const size_t first = kPngSignature.size();
    if (Slice(bytes, first + 4, 4) != "IHDR") Fail("bad picture: it has no header");
    for (size_t at = first;;) {
        // The chunk is taken with its name, as the checksum covers both. A header chunk with 13
        // bytes of data starts at 8, has its checksum at 29 and is followed by the next chunk at
        // 33.
        const std::string_view chunk = Slice(bytes, at + 4, size_t{4} + BigEndian(bytes, at, 4));
        at += 4 + chunk.size();
        if (crc32_z(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size()) != BigEndian(bytes, at, 4)) {
            Fail("bad picture: a checksum is wrong");
        }
        at += 4;
        // Bytes after the end chunk are not looked at.
        if (chunk.starts_with("IEND")) break;
    }
    // The header's data starts 8 bytes after its chunk does: the width in the first four, the
    // height in the next four.
    return {true, TruncateTo(BigEndian(bytes, first + 8, 4)), TruncateTo(BigEndian(bytes, first + 12, 4))};
}

// The markers C0 to CF start a frame, but for three that hold tables.
bool StartsFrame(uint32_t marker) {
    // The mask drops the last digit: FFC2 becomes FFC0 and passes, FFDA becomes FFD0 and does not.
    return (marker & 0xfff0) == 0xffc0 && marker != 0xffc4 && marker != 0xffc8 && marker != 0xffcc;
}

ImageFile InspectJpeg(std::string_view bytes) {
    constexpr uint32_t kPadding = 0xffff;
    for (size_t at = kJpegSignature.size();;) {
        const uint32_t marker = BigEndian(bytes, at, 2);
        if (marker < 0xff00) Fail("bad picture: a marker is missing");
        if (StartsFrame(marker)) {
            // After the marker come a length of two bytes and one byte of precision, then the
            // height, and only then the width.
            return {false, TruncateTo(BigEndian(bytes, at + 7, 2)), TruncateTo(BigEndian(bytes, at + 5, 2))};
        }
        // Extra FF bytes may precede a marker, so FF FF C0 moves on by one byte and reads FFC0
        // next. A segment's length counts its own two bytes but not the marker's. Each step moves
        // forward, so the walk ends at a frame or by a throw.
        at += marker == kPadding ? 1 : 2 + BigEndian(bytes, at + 2, 2);
    }
}

}  // namespace

ImageFile ImageFile::Inspect(std::string_view bytes) {
    const bool isPng = bytes.starts_with(kPngSignature);
    if (!isPng && !bytes.starts_with(kJpegSignature)) Fail("bad picture: it is neither PNG nor JPEG");
    const ImageFile file = isPng ? InspectPng(bytes) : InspectJpeg(bytes);
    // Both kinds pass this check, so a caller may allocate by the size it gets.
    Image::CheckSize(file.width, file.height);
    return file;
}

}  // namespace veldrane
