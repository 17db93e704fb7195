/*
 * Converts a texture header to and from its eight bytes, with width and height stored low byte
 * first.
 */
#include "platform/package/PackageFormat.h"

namespace veldrane::Orlin {

PackageTextureHeader PackageTextureHeader::Read(std::string_view bytes) {
    const auto byte = [bytes](size_t at) { return static_cast<uint8_t>(bytes.at(at)); };
    // Bytes 0x00, 0x04 give 0 | 4 << 8 = 1024.
    const auto word = [byte](size_t at) { return static_cast<uint16_t>(byte(at) | byte(at + 1) << 8); };
    return {word(0), word(2), byte(4), byte(5), byte(6), byte(7)};
}

std::string PackageTextureHeader::Bytes() const {
    const auto byte = [](int value) { return static_cast<char>(value); };
    return {byte(width),  byte(width >> 8), byte(height),     byte(height >> 8),
            byte(format), byte(mipFlag),    byte(filterMode), byte(wrapMode)};
}

}  // namespace veldrane::Orlin
