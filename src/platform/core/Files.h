// The one file layer. Contents are byte strings, and every failure is a ClientException that names the file.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldrane {

enum class FileAccess { Default, OwnerOnly };
enum class WriteStep { Write, Flush, Rename };

struct FileEntry {
    std::string name;
    bool isFolder = false;
    uint64_t size = 0;
    std::chrono::system_clock::time_point writeTime;
};

class Files {
public:
    static bool Exists(const std::string& file);
    static bool FolderExists(const std::string& folder);
    // None when there is nothing at the path.
    static std::optional<FileEntry> Stat(const std::string& path);
    // Sorted by name. The scratch files of Replace are never listed.
    static std::vector<FileEntry> List(const std::string& folder);

    // Far bigger than any save, settings or record file: one over it is damaged, and is refused before a byte of it is
    // read, so that it costs no time and no memory.
    static constexpr uint64_t kMaxRecordBytes = uint64_t{16} << 20;
    static constexpr uint64_t kAnySize = UINT64_MAX;

    // Throws for a file of more than `limit` bytes.
    static std::string Read(const std::string& file, uint64_t limit = kMaxRecordBytes);
    // Scratch file, flush, rename: whatever happens, the file holds its old contents or its new ones.
    static void Replace(const std::string& file, std::string_view contents, FileAccess access = FileAccess::Default);
    // Deletes the scratch files that writes cut short by a crash left in the folder and in its folders (not deeper).
    // Only for a process that knows that nobody else writes there. Does what it can, and never throws.
    static void DeleteScratchLeftovers(const std::string& folder);
    // Renames the file to `file + tag + "-N"` with the first N from 1 under which there is nothing, and gives that
    // name. Never replaces anything.
    static std::string MoveAside(const std::string& file, std::string_view tag);
    static void SetWriteTime(const std::string& path, std::chrono::system_clock::time_point time);

    // With its parents. One that exists already is fine.
    static void MakeFolder(const std::string& folder);
    // Deletions never follow a link: one that is named goes itself, whatever it leads to, a linked folder is never
    // entered, and a path that leads through a link is refused, since a link in the data folder may lead anywhere.
    // A file that is not there is fine.
    static void Delete(const std::string& file);
    // With all that it holds.
    static void DeleteFolder(const std::string& folder);

    // Called before each step of a Replace, so that a test can make it fail (by throwing) or end the process there.
    static void SetWriteProbe(std::function<void(const std::string& file, WriteStep step)> probe);
};

}  // namespace veldrane
