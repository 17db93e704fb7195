// One open package. Whoever opened it closes it.
#pragma once

#include "assets/package/PkgFunctions.h"
#include "assets/raw/RawData.h"

#include <functional>
#include <string>

namespace veldrane::Orlin {

struct PackageInfo {
    void Close();
    // The content of the file with that index, in the library's own buffer; not valid when it cannot be read.
    // Any thread may call it.
    RawData Read(int32_t file) const { return Read(handle, file); }
    // The same by the package's handle, for a reader that may outlive this record: once the package is closed, it
    // reads nothing.
    static RawData Read(PkgTools::PkgHandle handle, int32_t file);
    // Of the file's content, in bytes; none when the package has no such file.
    std::optional<int64_t> Size(int32_t file) const;
    // Where the file lies in `fileUri`; none when it is compressed.
    std::optional<int64_t> InPlaceOffset(int32_t file) const;

    // Visits the file table in its order. A name that is not UTF-8 comes as the empty one. False when the library
    // gives no file table.
    using FileVisitor = std::function<void(std::string_view name, int32_t file, uint8_t typeByte)>;
    bool ReadFileTable(const FileVisitor& visit) const;

    PkgTools::PkgHandle handle = 0;
    // The file that holds the package: its own, or the application archive.
    std::string fileUri;
    // Where the package starts in that file.
    int32_t offset = 0;
};

}  // namespace veldrane::Orlin
