// What a package ("*.qom3") holds. It is a zip container; each entry's type byte has the file's kind in its low four
// bits and its load type in the high four.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace veldrane::Orlin {

enum class Qom3FileType : uint8_t { Raw, AssetBundle, Texture2D };

// How a loaded object is checked and adapted. `None` lets the object itself decide, though never for `PrefabRef`.
enum class LoadType : uint8_t { None, Common, Fbx, FbxRef, MaterialRef, PrefabRef };

inline constexpr size_t kMaxPackageNameBytes = 255;

constexpr uint8_t PackageTypeByte(Qom3FileType kind, LoadType loadType = LoadType::None) {
    return static_cast<uint8_t>(static_cast<int>(kind) | static_cast<int>(loadType) << 4);
}
constexpr Qom3FileType FileTypeOf(uint8_t typeByte) { return static_cast<Qom3FileType>(typeByte & 0x0f); }
constexpr LoadType LoadTypeOf(uint8_t typeByte) { return static_cast<LoadType>(typeByte >> 4); }

// The start of a package texture. The pixels follow it, bottom row first, and then any smaller levels, largest first.
struct PackageTextureHeader {
    static constexpr size_t TextureDataOffset = 8;
    static constexpr uint8_t kRgba32 = 4;

    // `bytes` must be at least TextureDataOffset long.
    static PackageTextureHeader Read(std::string_view bytes);
    std::string Bytes() const;
    bool HasMips() const { return mipFlag > 1; }

    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t format = kRgba32;
    uint8_t mipFlag = 1;
    // 0 point, 1 bilinear, 2 trilinear.
    uint8_t filterMode = 1;
    // 0 repeat, 1 clamp, 2 mirror, 3 mirror once.
    uint8_t wrapMode = 1;
};

}  // namespace veldrane::Orlin
