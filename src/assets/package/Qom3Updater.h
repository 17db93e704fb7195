// Patches a package on disk with what MakePackagePatch made. The file holds the old package or the new one, whatever
// happens.
#pragma once

#include "assets/package/PkgFunctions.h"
#include "platform/core/Error.h"

#include <string>
#include <utility>

namespace veldrane::Orlin::PkgTools {

class Qom3Updater {
public:
    explicit Qom3Updater(const std::string& pkgPath) : mHandle(PkgFunctions::openPackage(pkgPath.c_str())) {
        if (mHandle == 0) Fail("can't open package: {}", pkgPath);
    }
    Qom3Updater(const Qom3Updater&) = delete;
    Qom3Updater& operator=(const Qom3Updater&) = delete;
    ~Qom3Updater() { Dispose(); }

    bool applyPatch(const std::string& patchPath) {
        return mHandle != 0 && PkgFunctions::applyPatch(mHandle, patchPath.c_str());
    }
    void Dispose() {
        if (mHandle != 0) PkgFunctions::closePackage(std::exchange(mHandle, 0));
    }

private:
    PkgHandle mHandle;
};

}  // namespace veldrane::Orlin::PkgTools
