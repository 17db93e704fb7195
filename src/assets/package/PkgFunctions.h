// The functions of the package library, each looked up once. Any thread may read contents and release buffers; the
// rest is for the main thread.
#pragma once

#include "platform/package/PackageLibrary.h"

#include <memory>

namespace veldrane::Orlin::PkgTools {

// A buffer that a function returns is the caller's until destroyBuffer, and outlives its package.
struct PkgFunctions {
    static void (*const initPkgSystem)(const char* archivePath);
    // `offset` is where the package starts inside its file.
    static PkgHandle (*const openPkg)(const char* path, int32_t* offset);
    static PkgHandle (*const openPkgInAssets)(const char* name, int32_t* offset);
    static void (*const closePkg)(PkgHandle handle);
    // The names under a folder, at any depth, separated by zero bytes. A negative length means no buffer.
    static int32_t (*const listPkgFile)(PkgHandle handle, const char* folder, char** buffer);
    // See ReadFileTable.
    static char* (*const getAllFileInfo)(PkgHandle handle);
    // A negative size means no buffer.
    static int32_t (*const getFileContent)(PkgHandle handle, int32_t file, char** buffer);
    static int32_t (*const getFileSize)(PkgHandle handle, int32_t file);
    // Both give the number of bytes copied, or -1.
    static int32_t (*const readBuffer)(PkgHandle handle, int32_t file, int32_t offset, char* buffer, int32_t size);
    static int32_t (*const getFileIntoBuffer)(PkgHandle handle, int32_t file, char* buffer, int32_t size);
    // Where the file lies uncompressed, from the start of the package; 0 or less when it does not.
    static int32_t (*const getRawFileInfo)(PkgHandle handle, int32_t file);
    static void (*const destroyBuffer)(char* buffer);
    static void (*const releaseAllPkg)();
    static int32_t (*const countOfFileOpened)();
    static PkgHandle (*const openPackage)(const char* path);
    static bool (*const applyPatch)(PkgHandle handle, const char* patchPath);
    static void (*const closePackage)(PkgHandle handle);
};

struct DestroyPkgBuffer {
    void operator()(char* buffer) const { PkgFunctions::destroyBuffer(buffer); }
};
using PkgBuffer = std::unique_ptr<char, DestroyPkgBuffer>;

}  // namespace veldrane::Orlin::PkgTools
