// Patches between two versions of a package. A patch is a zip container of the files that were added or changed and of
// marks for those that were removed, and it applies only to the version that it was made from.
#pragma once

#include "platform/core/ZipArchive.h"

namespace veldrane {

std::string MakePackagePatch(const ZipArchive& before, const ZipArchive& after);

// The bytes of the patched package. Throws when the patch is damaged or was made for another package.
std::string ApplyPackagePatch(const ZipArchive& package, const ZipArchive& patch);

}  // namespace veldrane
