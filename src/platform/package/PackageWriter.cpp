/*
 * Fills a zip in which each entry carries a type byte. The typed adders only shape the content and
 * choose that byte. They all end in Add, which checks the name and picks the compression, and
 * Finish takes the zip's bytes and checks their total size.
 */
#include "platform/package/PackageWriter.h"

#include "platform/core/Error.h"

#include <utility>

namespace veldrane {

using Orlin::PackageTextureHeader;
using Orlin::PackageTypeByte;
using Orlin::Qom3FileType;

void PackageWriter::AddRaw(std::string name, std::string bytes) {
    Add(std::move(name), std::move(bytes), PackageTypeByte(Qom3FileType::Raw));
}

void PackageWriter::AddTexture(std::string name, int width, int height, std::string_view rgba) {
    // Both sides must fit 16 bits before the product is formed, and it is formed in 64 bits: 65535
    // x 65535 x 4 would overflow an int. A texture of 2x3 needs exactly 24 bytes.
    if (!std::in_range<uint16_t>(width) || !std::in_range<uint16_t>(height) ||
        std::ssize(rgba) != int64_t{width} * height * 4) {
        Fail("{}: {} bytes are no texture of {}x{}", name, rgba.size(), width, height);
    }
    const PackageTextureHeader header{.width = static_cast<uint16_t>(width), .height = static_cast<uint16_t>(height)};
    std::string bottomFirst;
    bottomFirst.reserve(rgba.size());
    const size_t rowBytes = header.width * size_t{4};
    // Turns the rows over, since the input has its top row first. The test comes before the
    // decrement, so the unsigned counter goes 1, 0 for a height of 2 and copies nothing for 0.
    for (size_t row = header.height; row-- > 0;) bottomFirst += rgba.substr(row * rowBytes, rowBytes);
    AddTexture(std::move(name), header, bottomFirst);
}

void PackageWriter::AddTexture(std::string name, const PackageTextureHeader& header, std::string_view pixels) {
    Add(std::move(name), header.Bytes().append(pixels), PackageTypeByte(Qom3FileType::Texture2D));
}

void PackageWriter::AddBundle(std::string name, std::string bundle, Orlin::LoadType loadType) {
    Add(std::move(name), std::move(bundle), PackageTypeByte(Qom3FileType::AssetBundle, loadType));
}

void PackageWriter::Add(std::string name, std::string content, uint8_t typeByte) {
    if (name.empty() || name.size() > Orlin::kMaxPackageNameBytes) {
        Fail("\"{}\": a name in a package has 1 to {} bytes", name, Orlin::kMaxPackageNameBytes);
    }
    // Bundles alone are stored uncompressed; every other type is deflated.
    const bool readInPlace = Orlin::FileTypeOf(typeByte) == Qom3FileType::AssetBundle;
    mZip.Add(std::move(name), std::move(content), readInPlace ? ZipWriter::Method::Store : ZipWriter::Method::Deflate,
             typeByte);
}

std::string PackageWriter::Finish() const {
    std::string bytes = mZip.Finish();
    if (!std::in_range<int32_t>(bytes.size())) Fail("a package of {} bytes is too large", bytes.size());
    return bytes;
}

}  // namespace veldrane
