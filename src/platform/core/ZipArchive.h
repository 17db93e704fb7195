// The zip container behind the application archive, packages and bundles. It is indexed and checked once, and read
// with positioned reads, so any number of threads may share one. Every failure is a ClientException.
#pragma once

#include "platform/core/StringMap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace veldrane {

// A stretch of an open file, which stays readable after the file is deleted.
class FileRange {
public:
    // A whole file, or a stored entry of an archive: "base.apk!assets/game.qom3".
    static FileRange Open(const std::string& path);
    // Bytes in memory that stand in for a file.
    static FileRange FromBytes(std::string bytes);

    uint64_t Size() const { return mSize; }
    // From the start of the file on disk.
    uint64_t Offset() const { return mOffset; }
    FileRange Slice(uint64_t offset, uint64_t size) const;
    void Read(uint64_t offset, std::span<char> into) const;

    // The file on disk; empty for bytes in memory.
    const std::string& DiskPath() const;
    // For a stored entry of an archive, its name there ("assets/game.qom3"); otherwise empty.
    const std::string& PathInArchive() const { return mPathInArchive; }

private:
    struct Source;
    std::shared_ptr<const Source> mSource;
    uint64_t mOffset = 0;
    uint64_t mSize = 0;
    std::string mPathInArchive;
};

struct ZipEntry {
    std::string name;
    // Of the entry's data, from the start of the container.
    uint64_t offset = 0;
    uint32_t storedSize = 0;
    uint32_t size = 0;
    uint32_t crc = 0;
    bool deflated = false;
    // The type byte of the entry's extra field; 0 when it has none.
    uint8_t type = 0;
};

class ZipArchive {
public:
    // No entry may claim to be larger, nor larger than its stored bytes could inflate to.
    static constexpr uint32_t kMaxEntrySize = 256u << 20;

    explicit ZipArchive(FileRange range);
    // A container that starts with its own length, as a bundle does, somewhere inside a larger range.
    static ZipArchive OpenSized(const FileRange& range, uint64_t offset);

    const FileRange& Range() const { return mRange; }
    // In the order they were written.
    const std::vector<ZipEntry>& Entries() const { return mEntries; }
    // By exact name; the last of that name.
    const ZipEntry* Find(std::string_view name) const;

    // Both verify the checksum. `into` must have the entry's size. Damage to the application archive is also noted
    // with ArchiveDamage, as is a directory that does not hold together.
    std::string Read(const ZipEntry& entry) const;
    void Read(const ZipEntry& entry, std::span<char> into) const;

private:
    FileRange mRange;
    std::vector<ZipEntry> mEntries;
    StringMap<size_t> mByName;

    [[noreturn]] void FailDamaged(const std::string& what) const;
};

// Writes a container in memory. The same entries always give the same bytes.
class ZipWriter {
public:
    enum class Method { Store, Deflate };

    void Add(std::string name, std::string bytes, Method method, uint8_t type = 0);
    std::string Finish() const;
    // With its own length in front, for ZipArchive::OpenSized.
    std::string FinishSized() const;

private:
    struct Item {
        std::string name;
        std::string bytes;
        Method method;
        uint8_t type;
    };
    std::string Write(std::string prefix) const;

    std::vector<Item> mItems;
};

}  // namespace veldrane
