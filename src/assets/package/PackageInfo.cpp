/*
 * Turns the package library's raw results into owned buffers and optionals. Buffers go into a
 * PkgBuffer at once, which returns them to the library, and negative sizes become an empty result.
 */
#include "assets/package/PackageInfo.h"

#include "foundation/UTF8.h"

#include <utility>

namespace veldrane::Orlin {
namespace {

using PkgTools::PkgBuffer;
using PkgTools::PkgFunctions;

uint8_t TakeByte(const char*& at) { return static_cast<uint8_t>(*at++); }

int32_t TakeInt32(const char*& at) {
    uint32_t value = 0;
    // Lowest byte first: 10 27 00 00 in hex gives 0x2710, which is 10000.
    for (int shift = 0; shift < 32; shift += 8) value |= uint32_t{TakeByte(at)} << shift;
    return static_cast<int32_t>(value);
}

}  // namespace

void PackageInfo::Close() {
    // Clearing the handle makes a second Close harmless, but a copy of the record keeps the old
    // one.
    if (handle != 0) PkgFunctions::closePkg(std::exchange(handle, 0));
}

RawData PackageInfo::Read(PkgTools::PkgHandle handle, int32_t file) {
    char* buffer = nullptr;
    const int32_t size = PkgFunctions::getFileContent(handle, file, &buffer);
    return size < 0 ? RawData() : RawData(PkgBuffer(buffer), size);
}

std::optional<int64_t> PackageInfo::Size(int32_t file) const {
    const int32_t size = PkgFunctions::getFileSize(handle, file);
    if (size < 0) return std::nullopt;
    return size;
}

std::optional<int64_t> PackageInfo::InPlaceOffset(int32_t file) const {
    const int32_t inPackage = PkgFunctions::getRawFileInfo(handle, file);
    if (inPackage <= 0) return std::nullopt;
    // Widened before the addition, since two int32_t values may add up to more than one can hold.
    return int64_t{offset} + inPackage;
}

bool PackageInfo::ReadFileTable(const FileVisitor& visit) const {
    const PkgBuffer table(PkgFunctions::getAllFileInfo(handle));
    if (!table) return false;
    const char* at = table.get();
    // After the count, each entry is a file index of 4 bytes, a type byte, a length byte and the
    // name without a terminator, so "ab" takes 8 bytes. The name is a view that must not be kept
    // after the visit, as the table is released on return.
    for (int32_t left = TakeInt32(at); left > 0; --left) {
        const int32_t file = TakeInt32(at);
        const uint8_t typeByte = TakeByte(at);
        const uint8_t nameLength = TakeByte(at);
        visit(UTF8::GetView({at, nameLength}), file, typeByte);
        at += nameLength;
    }
    return true;
}

}  // namespace veldrane::Orlin
