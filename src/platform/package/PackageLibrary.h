// The package library: opens, lists, reads and patches packages. The client reaches it only through numbered functions
// with plain arguments, which never throw: a failure is written to the engine's log and shows in the result.
#pragma once

#include <cstdint>

namespace veldrane::Orlin::PkgTools {

// 0 is a failure. A closed handle is harmless, and its number is never used again.
using PkgHandle = uintptr_t;

enum class FuncList : int32_t {
    initPkgSystem,
    openPkg,
    openPkgInAssets,
    closePkg,
    listFile,
    getAllFileInfo,
    getFileContent,
    getFileSize,
    readBuffer,
    getFileIntoBuffer,
    getRawFileInfo,
    destroyBuffer,
    releaseAllPkg,
    countOfFileOpened,
    openPkg4Update = 100,
    applyPatch,
    closePkg4Update,
};

// The address of the function with that FuncList number, or null. PkgFunctions gives each its signature.
void* getPkgFunction(int32_t index);

}  // namespace veldrane::Orlin::PkgTools
