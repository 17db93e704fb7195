/*
 * Opens packages and merges their file tables into one process-wide index, from which tools look
 * up and read files by path. Both ways of opening end in enter, which reads the table first and
 * only then records the package and its files, so a failed open leaves the index as it was. Every
 * indexed file shares ownership of its package and reads through that package's handle. clear
 * empties the index and closes the handles, so it ends the use of all files handed out before.
 */
#include "assets/package/Qom3Reader.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUri.h"
#include "assets/table/UpdateFiles.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Text.h"

#include <algorithm>
#include <map>

namespace veldrane::Orlin::PkgTools {
namespace {

// Paths that the comparer holds equal share one entry, whichever package they came from.
std::map<std::string, Qom3Reader::Qom3File, AssetNameComparer::Less> gFiles;
// Kept apart from gFiles, because a package whose files have all been replaced there must still be
// closed by clear.
std::vector<std::shared_ptr<Qom3Reader::Package>> allPkgOpened;

std::shared_ptr<Qom3Reader::Package> Wrap(std::optional<PackageInfo> info) {
    if (!info) return nullptr;
    // Has to be owned by a shared_ptr from the start: getAllAccessInfo calls shared_from_this,
    // which throws for an object without such an owner.
    auto package = std::make_shared<Qom3Reader::Package>();
    package->info = std::move(*info);
    return package;
}

// The library takes 32-bit sizes. A buffer of 3,000,000,000 bytes is passed as 2,147,483,647; a
// plain cast would give a negative size.
int32_t SizeOf(std::span<char> buffer) { return static_cast<int32_t>(std::min<size_t>(buffer.size(), INT32_MAX)); }

}  // namespace

RawData Qom3Reader::Qom3File::getDataPtr() const { return package->info.Read(blockIdx); }

int32_t Qom3Reader::Qom3File::getSize() const { return PkgFunctions::getFileSize(package->info.handle, blockIdx); }

int32_t Qom3Reader::Qom3File::getFile(std::span<char> buffer) const {
    return PkgFunctions::getFileIntoBuffer(package->info.handle, blockIdx, buffer.data(), SizeOf(buffer));
}

int32_t Qom3Reader::Qom3File::readBuffer(int32_t offset, std::span<char> buffer) const {
    return PkgFunctions::readBuffer(package->info.handle, blockIdx, offset, buffer.data(), SizeOf(buffer));
}

std::optional<Qom3Reader::Qom3File::Location> Qom3Reader::Qom3File::getFileInfo() const {
    const std::optional<int64_t> offset = package->info.InPlaceOffset(blockIdx);
    if (!offset) return std::nullopt;
    return Location{package->info.fileUri, *offset};
}

std::shared_ptr<Qom3Reader::Package> Qom3Reader::Package::open(const std::string& pkgPath) {
    return Wrap(AssetBundleManager::OpenPkg(pkgPath));
}

std::shared_ptr<Qom3Reader::Package> Qom3Reader::Package::openInAssets(const std::string& pkgPath) {
    return Wrap(AssetBundleManager::OpenPkgInAssets(pkgPath));
}

std::optional<std::vector<std::string>> Qom3Reader::Package::listFile(const std::string& dirPath) const {
    char* buffer = nullptr;
    const int32_t length = PkgFunctions::listPkgFile(info.handle, dirPath.c_str(), &buffer);
    // Takes the buffer before the length is tested, so that the early return is covered too.
    const PkgBuffer owner(buffer);
    if (length <= 0) return std::nullopt;
    // The names lie in one block, parted by zero bytes, so the length is needed: read as a C
    // string, the block would end after its first name.
    const std::vector<std::string_view> names = Split({buffer, static_cast<size_t>(length)}, '\0');
    // Copies, because the views point into the buffer that `owner` holds.
    return std::vector<std::string>(names.begin(), names.end());
}

std::optional<std::vector<Qom3Reader::Qom3File>> Qom3Reader::Package::getAllAccessInfo() const {
    std::vector<Qom3File> files;
    const bool read = info.ReadFileTable([&](std::string_view name, int32_t file, uint8_t typeByte) {
        files.push_back({std::string(name), shared_from_this(), file, typeByte});
    });
    if (!read) return std::nullopt;
    return files;
}

void Qom3Reader::initPkgSystem() { PkgFunctions::initPkgSystem(AssetBundleUri::dataPath().c_str()); }

bool Qom3Reader::openPkg(const std::string& pkgFileName) {
    const std::string& folder = AssetBundleUri::Get().m_dir_update;
    // Folder and name are joined as they stand, so the separator must be part of one of them:
    // "up/" and "a.pkg" give "up/a.pkg".
    const std::optional<std::string> file = folder.empty() ? std::nullopt : VerifiedUpdateFile(folder + pkgFileName);
    return file && enter(Package::open(*file), pkgFileName);
}

bool Qom3Reader::openPkgInAssets(const std::string& pkgFileName) {
    return enter(Package::openInAssets(pkgFileName), pkgFileName);
}

bool Qom3Reader::enter(const std::shared_ptr<Package>& package, std::string_view name) {
    if (!package) return false;
    const std::optional<std::vector<Qom3File>> files = package->getAllAccessInfo();
    if (!files) {
        FWDebugUtil::LogError("file list is null: {0}", name);
        package->close();
        return false;
    }
    allPkgOpened.push_back(package);
    // For a known path this replaces the file but keeps the old key, so getAllFiles goes on giving
    // the first spelling while `path` has the latest.
    for (const Qom3File& file : *files) gFiles.insert_or_assign(file.path, file);
    return true;
}

std::vector<std::string> Qom3Reader::getAllFiles() {
    std::vector<std::string> paths;
    paths.reserve(gFiles.size());
    for (const auto& [path, file] : gFiles) paths.push_back(path);
    return paths;
}

const Qom3Reader::Qom3File* Qom3Reader::openFile(std::string_view filePath) {
    // Map entries do not move, so later opens leave the pointer valid. Opening a package with the
    // same path changes the file it points to, though.
    const auto found = gFiles.find(filePath);
    return found == gFiles.end() ? nullptr : &found->second;
}

void Qom3Reader::clear() {
    gFiles.clear();
    for (const std::shared_ptr<Package>& package : allPkgOpened) package->close();
    allPkgOpened.clear();
    PkgFunctions::releaseAllPkg();
}

}  // namespace veldrane::Orlin::PkgTools
