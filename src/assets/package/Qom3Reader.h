// Reads packages by path, apart from the asset table, for tools. Unlike there, the last package to hold a path wins.
#pragma once

#include "assets/package/PackageInfo.h"

#include <span>
#include <vector>

namespace veldrane::Orlin::PkgTools {

class Qom3Reader {
public:
    struct Package;

    struct Qom3File {
        // A copy; none when the file cannot be read.
        std::optional<std::string> getFile() const { return getDataPtr().bytes(); }
        RawData getDataPtr() const;
        // These three give a number of bytes, or -1.
        int32_t getSize() const;
        int32_t getFile(std::span<char> buffer) const;
        int32_t readBuffer(int32_t offset, std::span<char> buffer) const;

        struct Location {
            std::string fullName;
            int64_t offset = 0;
        };
        // Where the file can be read in place; none when it is compressed.
        std::optional<Location> getFileInfo() const;

        std::string path;
        std::shared_ptr<const Package> package;
        int32_t blockIdx = 0;
        // The whole type byte.
        uint8_t fileType = 0;
    };

    struct Package : std::enable_shared_from_this<Package> {
        // Null when it cannot be opened.
        static std::shared_ptr<Package> open(const std::string& pkgPath);
        static std::shared_ptr<Package> openInAssets(const std::string& pkgPath);
        void close() { info.Close(); }

        // None when there are no names under the folder.
        std::optional<std::vector<std::string>> listFile(const std::string& dirPath) const;
        // None when the library gives no file table.
        std::optional<std::vector<Qom3File>> getAllAccessInfo() const;

        PackageInfo info;
    };

    static void initPkgSystem();
    // A file of the update folder, which must pass the same check as any other there.
    static bool openPkg(const std::string& pkgFileName);
    static bool openPkgInAssets(const std::string& pkgFileName);
    // What both opens do with the package they opened, `name` being the one they were given: its files replace those
    // of the same paths. False for no package, and for one without a file table, which is logged and closed.
    static bool enter(const std::shared_ptr<Package>& package, std::string_view name);

    // Sorted.
    static std::vector<std::string> getAllFiles();
    // Whatever the case; null when there is none. Valid until clear.
    static const Qom3File* openFile(std::string_view filePath);
    // Closes every package of the library, the asset table's too.
    static void clear();
};

}  // namespace veldrane::Orlin::PkgTools
