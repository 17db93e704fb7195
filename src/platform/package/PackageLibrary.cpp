/*
 * Keeps a table of open packages and hands out the functions that work on it by number. A caller
 * opens a package for a handle, looks up file indexes through it, and reads by handle and index.
 * Functions that can fail run inside a guard that turns an exception into a log line and a failure
 * result. Buffers handed out belong to the caller until they go back to DestroyBuffer.
 */
#include "platform/package/PackageLibrary.h"

#include "platform/core/EngineLog.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/package/PackageFormat.h"
#include "platform/package/PackagePatch.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace veldrane::Orlin::PkgTools {
namespace {

// Never changed once it is in the table: a patch puts a new Package in its place, so a read under
// way keeps a consistent view.
struct Package {
    std::string path;
    ZipArchive zip;
    bool isForUpdate = false;
};

// A read holds on to its package, so the lock covers only the lookup and never the disk.
class OpenPackages {
public:
    PkgHandle Add(std::shared_ptr<const Package> package) {
        const std::lock_guard lock(mLock);
        // Counting up before use makes the first handle 1 and leaves 0 to mean failure.
        mPackages[++mLastHandle] = std::move(package);
        return mLastHandle;
    }
    void Replace(PkgHandle handle, std::shared_ptr<const Package> package) {
        const std::lock_guard lock(mLock);
        mPackages[handle] = std::move(package);
    }
    std::shared_ptr<const Package> Get(PkgHandle handle) {
        const std::lock_guard lock(mLock);
        const auto found = mPackages.find(handle);
        if (found == mPackages.end()) Fail("package {} is not open", handle);
        // The pointer is copied under the lock, so closing the handle during a read only drops the
        // table's share and the package lives until the read ends.
        return found->second;
    }
    void Remove(PkgHandle handle) {
        const std::lock_guard lock(mLock);
        mPackages.erase(handle);
    }
    void Clear() {
        const std::lock_guard lock(mLock);
        // mLastHandle stays as it is, so handles from before cannot come to name packages opened
        // later.
        mPackages.clear();
    }
    int32_t Count() {
        const std::lock_guard lock(mLock);
        return static_cast<int32_t>(mPackages.size());
    }

private:
    std::mutex mLock;
    std::unordered_map<PkgHandle, std::shared_ptr<const Package>> mPackages;
    PkgHandle mLastHandle = 0;
};

OpenPackages gOpenPackages;
std::string gArchivePath;

constexpr int32_t kFailed = -1;

template <class Result, class Work>
Result Guarded(Result failure, Work work) {
    try {
        return work();
    } catch (const std::exception& error) {
        EngineLog::Error(error.what());
        return failure;
    }
}

// Runs `work` on a file of a package, and names the package in whatever it throws.
template <class Work>
int32_t WithFile(PkgHandle handle, int32_t file, Work work) {
    // An unknown handle fails outside the inner try, as there is no path to name yet.
    return Guarded(kFailed, [&] {
        const std::shared_ptr<const Package> package = gOpenPackages.Get(handle);
        try {
            return static_cast<int32_t>(work(package->zip, At(package->zip.Entries(), file)));
        } catch (const ClientException& error) {
            Fail("{}: {}", package->path, error.what());
        }
    });
}

// Callers walk the file table without a length and add offsets in 32 bits, so both are made sure of here.
std::shared_ptr<const Package> ReadPackage(const std::string& path, bool isForUpdate) {
    try {
        const FileRange range = FileRange::Open(path);
        // A package that starts at 2,000,000,000 in its file and is 200,000,000 bytes long would
        // end past 2,147,483,647, so it is refused.
        if (!std::in_range<int32_t>(range.Offset() + range.Size())) Fail("it ends beyond 2 GB");
        auto package = std::make_shared<Package>(Package{path, ZipArchive(range), isForUpdate});
        for (const ZipEntry& entry : package->zip.Entries()) {
            // GetAllFileInfo writes a name's length in one byte. A length of 256 would be written
            // as 0 and put a caller out of step for the rest of the table.
            if (entry.name.size() > kMaxPackageNameBytes) Fail("it holds a name of {} bytes", entry.name.size());
        }
        return package;
    } catch (const ClientException& error) {
        Fail("cannot open the package {}: {}", path, error.what());
    }
}

char* NewBuffer(std::string_view bytes) {
    // Made with new[] to match the delete[] in DestroyBuffer. No terminator is added, so the
    // length has to travel separately or be part of the content.
    char* buffer = new char[bytes.size()];
    bytes.copy(buffer, bytes.size());
    return buffer;
}

void AppendInt32(std::string& bytes, size_t value) {
    // Low byte first: 300 becomes 2c 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
}

// ---- The numbered functions

void InitPkgSystem(const char* archivePath) { gArchivePath = archivePath; }

// `offset` receives where the package starts within the file at `path`, and is left alone when the
// package cannot be read.
PkgHandle OpenPkg(const char* path, int32_t* offset) {
    return Guarded(PkgHandle{0}, [&] {
        const std::shared_ptr<const Package> package = ReadPackage(path, false);
        *offset = static_cast<int32_t>(package->zip.Range().Offset());
        return gOpenPackages.Add(package);
    });
}

PkgHandle OpenPkgInAssets(const char* name, int32_t* offset) {
    // Needs the path given to InitPkgSystem: with "a.apk", the name "b.qom3" opens
    // "a.apk!assets/b.qom3".
    return OpenPkg((gArchivePath + "!assets/" + name).c_str(), offset);
}

void ClosePkg(PkgHandle handle) { gOpenPackages.Remove(handle); }

int32_t ListFile(PkgHandle handle, const char* folder, char** buffer) {
    return Guarded(kFailed, [&] {
        std::string prefix = folder;
        // The slash keeps "ui" from also matching "ui2/x". An empty folder gets none and so lists
        // every file.
        if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
        const std::shared_ptr<const Package> package = gOpenPackages.Get(handle);
        std::string names;
        for (const ZipEntry& entry : package->zip.Entries()) {
            if (!StartsWithIgnoreCase(entry.name, prefix)) continue;
            // The zero byte stands between names only, with none after the last. The result is the
            // length of the list in bytes, not the number of names.
            if (!names.empty()) names += '\0';
            names += entry.name;
        }
        *buffer = NewBuffer(names);
        return static_cast<int32_t>(names.size());
    });
}

// A count, then for each file its index, its type byte, the length of its name in one byte, and the name.
char* GetAllFileInfo(PkgHandle handle) {
    return Guarded<char*>(nullptr, [&] {
        const std::shared_ptr<const Package> package = gOpenPackages.Get(handle);
        const std::vector<ZipEntry>& entries = package->zip.Entries();
        std::string table;
        AppendInt32(table, entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            // This index is what the other functions take as `file`.
            AppendInt32(table, i);
            table += static_cast<char>(entries[i].type);
            table += static_cast<char>(entries[i].name.size());
            table += entries[i].name;
        }
        return NewBuffer(table);
    });
}

int32_t GetFileContent(PkgHandle handle, int32_t file, char** buffer) {
    return WithFile(handle, file, [buffer](const ZipArchive& zip, const ZipEntry& entry) {
        // Held by a unique_ptr until the read has succeeded, so a throw frees it and `buffer` is
        // not set.
        auto content = std::make_unique_for_overwrite<char[]>(entry.size);
        zip.Read(entry, {content.get(), entry.size});
        *buffer = content.release();
        return entry.size;
    });
}

int32_t GetFileSize(PkgHandle handle, int32_t file) {
    return WithFile(handle, file, [](const ZipArchive&, const ZipEntry& entry) { return entry.size; });
}

int32_t ReadBuffer(PkgHandle handle, int32_t file, int32_t offset, char* buffer, int32_t size) {
    return WithFile(handle, file, [=](const ZipArchive& zip, const ZipEntry& entry) {
        // Checked before the conversion to size_t below, where a negative number would turn into a
        // huge one.
        if (offset < 0 || size < 0) Fail("cannot read {} bytes at {}", size, offset);
        // The checksum covers the whole file, so a part cannot be verified alone.
        const std::string content = zip.Read(entry);
        // copy() throws for a start beyond the end, so the offset is capped. In a 10-byte file, 4
        // bytes at 8 copy 2, and any offset from 10 on copies 0.
        return content.copy(buffer, size, std::min<size_t>(offset, content.size()));
    });
}

// A buffer smaller than the file gets only its beginning; the result is the number of bytes
// copied.
int32_t GetFileIntoBuffer(PkgHandle handle, int32_t file, char* buffer, int32_t size) {
    return ReadBuffer(handle, file, 0, buffer, size);
}

// Tells where a stored file can be read directly from disk. 0 means that it is deflated and has to
// be read through the library, -1 that the call failed.
int32_t GetRawFileInfo(PkgHandle handle, int32_t file) {
    return WithFile(handle, file,
                    [](const ZipArchive&, const ZipEntry& entry) { return entry.deflated ? 0 : entry.offset; });
}

void DestroyBuffer(char* buffer) { delete[] buffer; }

void ReleaseAllPkg() {
    // Reads under way finish on their own share of the package. OpenPkgInAssets needs
    // InitPkgSystem again after this.
    gOpenPackages.Clear();
    gArchivePath.clear();
}

int32_t CountOfFileOpened() { return gOpenPackages.Count(); }

PkgHandle OpenPkg4Update(const char* path) {
    return Guarded(PkgHandle{0}, [&] { return gOpenPackages.Add(ReadPackage(path, true)); });
}

bool ApplyPatch(PkgHandle handle, const char* patchPath) {
    return Guarded(false, [&] {
        const std::shared_ptr<const Package> package = gOpenPackages.Get(handle);
        if (!package->isForUpdate) Fail("{} was not opened for patching", package->path);
        // The patched package is built whole in memory before the file is replaced, so a patch
        // that does not fit leaves the file as it was.
        Files::Replace(package->path, ApplyPackagePatch(package->zip, ZipArchive(FileRange::Open(patchPath))));
        // The handle stays valid but now shows the new package. Changed files move behind the kept
        // ones, so indexes have to be looked up again.
        gOpenPackages.Replace(handle, ReadPackage(package->path, true));
        return true;
    });
}

template <class Function>
void* AddressOf(Function* function) {
    // The signature is lost here, so a caller must cast back to exactly the function's own type.
    return reinterpret_cast<void*>(function);
}

}  // namespace

void* getPkgFunction(int32_t index) {
    // Any number may be cast, as the enumeration has a fixed underlying type; those without a
    // case, such as 14 to 99, end at null.
    switch (static_cast<FuncList>(index)) {
        case FuncList::initPkgSystem: return AddressOf(InitPkgSystem);
        case FuncList::openPkg: return AddressOf(OpenPkg);
        case FuncList::openPkgInAssets: return AddressOf(OpenPkgInAssets);
        case FuncList::closePkg: return AddressOf(ClosePkg);
        case FuncList::listFile: return AddressOf(ListFile);
        case FuncList::getAllFileInfo: return AddressOf(GetAllFileInfo);
        case FuncList::getFileContent: return AddressOf(GetFileContent);
        case FuncList::getFileSize: return AddressOf(GetFileSize);
        case FuncList::readBuffer: return AddressOf(ReadBuffer);
        case FuncList::getFileIntoBuffer: return AddressOf(GetFileIntoBuffer);
        case FuncList::getRawFileInfo: return AddressOf(GetRawFileInfo);
        case FuncList::destroyBuffer: return AddressOf(DestroyBuffer);
        case FuncList::releaseAllPkg: return AddressOf(ReleaseAllPkg);
        case FuncList::countOfFileOpened: return AddressOf(CountOfFileOpened);
        case FuncList::openPkg4Update: return AddressOf(OpenPkg4Update);
        case FuncList::applyPatch: return AddressOf(ApplyPatch);
        // Packages opened for patching share the table with the others, so one function closes
        // both.
        case FuncList::closePkg4Update: return AddressOf(ClosePkg);
    }
    return nullptr;
}

}  // namespace veldrane::Orlin::PkgTools
