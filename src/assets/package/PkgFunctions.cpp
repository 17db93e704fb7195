/*
 * Fills the table of library functions by asking getPkgFunction for each one by its number in
 * FuncList. This happens while statics are initialised, in no fixed order with other source files,
 * so static initialisers elsewhere cannot count on these pointers. They are const and stay as they
 * were first set.
 */
#include "assets/package/PkgFunctions.h"

namespace veldrane::Orlin::PkgTools {
namespace {

// Takes its signature from the field that it initialises.
struct Lookup {
    FuncList index;

    template <class Function>
    operator Function*() const {
        // The compiler deduces Function from the pointer being initialised, and the cast checks
        // nothing. A declaration in the header must therefore match the library's function
        // exactly, or the call itself goes wrong.
        return reinterpret_cast<Function*>(getPkgFunction(static_cast<int32_t>(index)));
    }
};

}  // namespace

// Using decltype keeps each signature in one place, the header.
decltype(PkgFunctions::initPkgSystem) PkgFunctions::initPkgSystem = Lookup{FuncList::initPkgSystem};
decltype(PkgFunctions::openPkg) PkgFunctions::openPkg = Lookup{FuncList::openPkg};
decltype(PkgFunctions::openPkgInAssets) PkgFunctions::openPkgInAssets = Lookup{FuncList::openPkgInAssets};
decltype(PkgFunctions::closePkg) PkgFunctions::closePkg = Lookup{FuncList::closePkg};
// The field and its entry in FuncList are named differently here, so pair them by this line.
decltype(PkgFunctions::listPkgFile) PkgFunctions::listPkgFile = Lookup{FuncList::listFile};
decltype(PkgFunctions::getAllFileInfo) PkgFunctions::getAllFileInfo = Lookup{FuncList::getAllFileInfo};
decltype(PkgFunctions::getFileContent) PkgFunctions::getFileContent = Lookup{FuncList::getFileContent};
decltype(PkgFunctions::getFileSize) PkgFunctions::getFileSize = Lookup{FuncList::getFileSize};
decltype(PkgFunctions::readBuffer) PkgFunctions::readBuffer = Lookup{FuncList::readBuffer};
decltype(PkgFunctions::getFileIntoBuffer) PkgFunctions::getFileIntoBuffer = Lookup{FuncList::getFileIntoBuffer};
decltype(PkgFunctions::getRawFileInfo) PkgFunctions::getRawFileInfo = Lookup{FuncList::getRawFileInfo};
decltype(PkgFunctions::destroyBuffer) PkgFunctions::destroyBuffer = Lookup{FuncList::destroyBuffer};
decltype(PkgFunctions::releaseAllPkg) PkgFunctions::releaseAllPkg = Lookup{FuncList::releaseAllPkg};
decltype(PkgFunctions::countOfFileOpened) PkgFunctions::countOfFileOpened = Lookup{FuncList::countOfFileOpened};
// Looked up as openPkg4Update, and closePackage below as closePkg4Update, apart from the entries
// for openPkg and closePkg.
decltype(PkgFunctions::openPackage) PkgFunctions::openPackage = Lookup{FuncList::openPkg4Update};
decltype(PkgFunctions::applyPatch) PkgFunctions::applyPatch = Lookup{FuncList::applyPatch};
decltype(PkgFunctions::closePackage) PkgFunctions::closePackage = Lookup{FuncList::closePkg4Update};

}  // namespace veldrane::Orlin::PkgTools
