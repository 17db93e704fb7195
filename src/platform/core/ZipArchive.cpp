/*
 * Reads and writes zip containers through minizip, with files, memory and stored archive entries
 * all seen as a FileRange. Opening an archive walks its directory once, checks each entry and
 * keeps offsets and sizes; later reads go straight to the range and verify the checksum, without
 * minizip. A range shares its source with the slices made from it, so they outlast the archive
 * they came from. ZipWriter collects items and builds the whole container in one string when it
 * finishes.
 */
#include "platform/core/ZipArchive.h"

#include "platform/core/ArchiveDamage.h"
#include "platform/core/Error.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/ScopeExit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <zip.h>

#include <array>
#include <cstring>
#include <optional>

namespace veldrane {
namespace {

constexpr std::string_view kArchiveSeparator = "!assets/";
// A sized container starts with this mark and its whole length, 32 bits little-endian.
constexpr std::string_view kSizedMark = "VBDL";
constexpr size_t kSizedHeaderLength = 8;
// The extra field that carries the type byte: its tag, and its length of one.
constexpr std::string_view kTypeField("Vt\x01\x00", 4);
// Deflate cannot shrink data further than this, so a larger claim shows a false size before memory
// is set aside for it.
constexpr uint64_t kBestDeflateRatio = 1032;

// What minizip sees as its file.
class Stream {
public:
    virtual ~Stream() = default;

    // The table holds a pointer to this stream, which must therefore stay in place and outlive the
    // minizip handle. Opening returns that same pointer as the file, and the other callbacks get
    // it back as their second argument.
    zlib_filefunc64_def Functions() {
        return {
            .zopen64_file = [](void* self, const void*, int) { return self; },
            .zread_file = [](void*, void* self, void* into, uLong size) { return Of(self).Read(into, size); },
            .zwrite_file = [](void*, void* self, const void* from, uLong size) { return Of(self).Write(from, size); },
            .ztell64_file = [](void*, void* self) -> ZPOS64_T { return Of(self).mPosition; },
            .zseek64_file = [](void*, void* self, ZPOS64_T to, int origin) { return Of(self).Seek(to, origin); },
            .zclose_file = [](void*, void*) { return 0; },
            .zerror_file = [](void*, void*) { return 0; },
            .opaque = this,
        };
    }

protected:
    virtual uint64_t Size() const = 0;
    virtual uLong Read(void*, uLong) { return 0; }
    virtual uLong Write(const void*, uLong) { return 0; }

    uint64_t mPosition = 0;

private:
    static Stream& Of(void* self) { return *static_cast<Stream*>(self); }

    // A target past the end is refused and leaves the position alone, so mPosition never exceeds
    // Size through a seek.
    long Seek(uint64_t to, int origin) {
        if (origin == ZLIB_FILEFUNC_SEEK_CUR) to += mPosition;
        if (origin == ZLIB_FILEFUNC_SEEK_END) to += Size();
        if (to > Size()) return -1;
        mPosition = to;
        return 0;
    }
};

// minizip reads a byte at a time, going to and fro between the directory and the entries: a block is kept for each.
class ReadStream final : public Stream {
public:
    explicit ReadStream(const FileRange& range) : mRange(range) {}

    // Reads behind minizip's back, leaving its position as it was.
    bool ReadAt(uint64_t at, std::span<char> into) {
        const uint64_t position = std::exchange(mPosition, at);
        // The start is checked first because a position past the end would otherwise be looked up
        // as a block.
        const bool whole = at <= Size() && Read(into.data(), into.size()) == into.size();
        mPosition = position;
        return whole;
    }

private:
    static constexpr uint64_t kBlockSize = 4096;
    struct Block {
        // Empty while the block holds nothing usable.
        std::optional<uint64_t> start;
        std::array<char, kBlockSize> bytes;
    };

    uint64_t Size() const override { return mRange.Size(); }

    // Copies block by block and returns fewer bytes at the end of the range or on failure. For
    // 4000 bytes at 5000, block 4096 gives 3192 and block 8192 the other 808.
    uLong Read(void* into, uLong size) override {
        uLong done = 0;
        while (done < size && mPosition < Size()) {
            const uint64_t start = mPosition - mPosition % kBlockSize;
            const uint64_t end = std::min(start + kBlockSize, Size());
            if (!Fetch(start, end)) break;
            const uint64_t count = std::min<uint64_t>(size - done, end - mPosition);
            std::memcpy(static_cast<char*>(into) + done, &mBlocks[mRecent].bytes[mPosition - start], count);
            done += count;
            mPosition += count;
        }
        return done;
    }

    bool Fetch(uint64_t start, uint64_t end) {
        // Turns to the other block when the recent one does not match. If that fails too, it is
        // the one used longer ago, and it gets replaced.
        if (mBlocks[mRecent].start != start) mRecent ^= 1;
        Block& block = mBlocks[mRecent];
        if (block.start == start) return true;
        // Cleared before reading, so that a failed read cannot leave half-replaced bytes under the
        // old label.
        block.start.reset();
        try {
            mRange.Read(start, std::span(block.bytes).first(end - start));
        } catch (const ClientException&) {
            return false;  // It must not cross minizip's frames; the short read fails the archive.
        }
        block.start = start;
        return true;
    }

    // Only a reference: the range must outlive the stream.
    const FileRange& mRange;
    std::array<Block, 2> mBlocks;
    size_t mRecent = 0;
};

class WriteStream final : public Stream {
public:
    // Starts behind what the string already holds, so a prefix stays in front of the container.
    explicit WriteStream(std::string& bytes) : mBytes(bytes) { mPosition = bytes.size(); }

private:
    uint64_t Size() const override { return mBytes.size(); }

    uLong Write(const void* from, uLong size) override {
        // Overwrites where minizip has gone back to complete a header, and lengthens the string at
        // its end. The position is never past the end, which replace would reject.
        mBytes.replace(mPosition, size, static_cast<const char*>(from), size);
        mPosition += size;
        return size;
    }

    std::string& mBytes;
};

// minizip holds the local header to the directory in all but the name, which it takes from the directory alone. A
// damaged name would make the entry look absent; compared with the local one, it shows as damage.
bool LocalNameMatches(ReadStream& stream, unzFile zip, std::string_view name) {
    // Without a buffer this returns the length of the local extra field. The entry must be open.
    const int localExtra = unzGetLocalExtrafield(zip, nullptr, 0);
    const uint64_t dataAt = unzGetCurrentFileZStreamPos64(zip);
    // Keeps the subtraction below from wrapping. Name, extra field and data follow one another:
    // data at 100 with 5 extra bytes and a 10-byte name puts the name at 85.
    if (localExtra < 0 || dataAt < name.size() + static_cast<uint64_t>(localExtra)) return false;
    std::string local(name.size(), '\0');
    return stream.ReadAt(dataAt - static_cast<uint64_t>(localExtra) - name.size(), local) && local == name;
}

ZipEntry ReadCurrentEntry(ReadStream& stream, unzFile zip, uint64_t containerSize) {
    unz_file_info64 info{};
    std::array<char, 1024> name{};
    // Room for the tag and the type byte, so the type is found only when its field comes first.
    std::array<char, kTypeField.size() + 1> extra{};
    // A name that fills the buffer may have been cut and is refused. Opening the entry makes
    // minizip check its local header, and raw mode does so without preparing to decompress.
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), extra.data(), extra.size(), nullptr, 0) !=
            UNZ_OK ||
        info.size_filename >= name.size() || unzOpenCurrentFile2(zip, nullptr, nullptr, /*raw=*/1) != UNZ_OK) {
        Fail("its directory is unreadable");
    }
    const ScopeExit close([zip] { unzCloseCurrentFile(zip); });
    if (!LocalNameMatches(stream, zip, std::string_view(name.data(), info.size_filename))) {
        Fail("its directory and its entry disagree on the name {}", std::string_view(name.data(), info.size_filename));
    }

    // The sizes are narrowed here, but the checks below use the 64-bit values from the directory.
    ZipEntry entry{.name = std::string(name.data(), info.size_filename),
                   .offset = unzGetCurrentFileZStreamPos64(zip),
                   .storedSize = static_cast<uint32_t>(info.compressed_size),
                   .size = static_cast<uint32_t>(info.uncompressed_size),
                   .crc = static_cast<uint32_t>(info.crc),
                   .deflated = info.compression_method == Z_DEFLATED};
    if (std::string_view(extra.data(), kTypeField.size()) == kTypeField)
        entry.type = static_cast<uint8_t>(extra.back());

    // Subtracting after the first comparison avoids a sum that could overflow.
    const bool inside = entry.offset <= containerSize && info.compressed_size <= containerSize - entry.offset;
    // 100 deflated bytes may claim at most 103,200; stored data must have equal sizes.
    const bool believable = entry.deflated ? info.uncompressed_size <= info.compressed_size * kBestDeflateRatio
                                           : info.uncompressed_size == info.compressed_size;
    if (!inside || !believable || std::max(info.uncompressed_size, info.compressed_size) > ZipArchive::kMaxEntrySize) {
        Fail("{} has an impossible size", entry.name);
    }
    return entry;
}

bool Inflate(std::string& stored, std::span<char> into) {
    char none = 0;
    // zlib refuses a null output pointer even when no output is expected, so an empty buffer gets
    // a stand-by byte.
    z_stream stream{.next_in = reinterpret_cast<Bytef*>(stored.data()),
                    .avail_in = static_cast<uInt>(stored.size()),
                    .next_out = reinterpret_cast<Bytef*>(into.empty() ? &none : into.data()),
                    .avail_out = static_cast<uInt>(into.size())};
    // Negative window bits mean raw deflate data, as zip entries hold it, without a zlib header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    // The data must both reach its end mark and fill the buffer exactly.
    const bool whole = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_out == 0;
    inflateEnd(&stream);
    return whole;
}

}  // namespace

struct FileRange::Source {
    // Of the file on disk.
    std::string path;
    // Set for a file on disk; otherwise the content is in `bytes`.
    std::optional<FileDescriptor> file;
    std::string bytes;
};

FileRange FileRange::Open(const std::string& path) {
    // Splits at the last separator and opens the front part recursively, so
    // "a.zip!assets/b.zip!assets/c" goes through both archives.
    if (const size_t separator = path.rfind(kArchiveSeparator); separator != std::string::npos) {
        const std::optional<ZipArchive> archive = [&] {
            try {
                return std::optional<ZipArchive>(Open(path.substr(0, separator)));
            } catch (const ClientException& error) {
                Fail("cannot open {}: {}", path, error.what());
            }
        }();
        // Drops only the "!", as entry names include "assets/".
        const std::string inArchive = path.substr(separator + 1);
        const ZipEntry* entry = archive->Find(inArchive);
        // A range needs the file's bytes as they are, in one piece, which a deflated entry cannot
        // offer.
        if (!entry || entry->deflated) Fail("cannot open {}: the archive stores no such file", path);
        FileRange range = archive->Range().Slice(entry->offset, entry->size);
        range.mPathInArchive = inArchive;
        return range;
    }

    auto source = std::make_shared<Source>();
    source->path = path;
    struct stat status{};
    // Without O_NONBLOCK, opening a named pipe would wait for a writer before the file type could
    // be checked.
    if (fstat(source->file.emplace(path, O_RDONLY | O_NONBLOCK).Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        Fail("cannot open {}: not a file", path);
    }
    FileRange range;
    range.mSource = std::move(source);
    // The size is fixed from here on: later growth stays unseen, and Read reports a file that was
    // cut short.
    range.mSize = static_cast<uint64_t>(status.st_size);
    return range;
}

FileRange FileRange::FromBytes(std::string bytes) {
    auto source = std::make_shared<Source>();
    source->bytes = std::move(bytes);
    FileRange range;
    // Taken before the source is moved away.
    range.mSize = source->bytes.size();
    range.mSource = std::move(source);
    return range;
}

FileRange FileRange::Slice(uint64_t offset, uint64_t size) const {
    // Written so that offset + size is never computed and cannot overflow.
    if (offset > mSize || size > mSize - offset) Fail("{} bytes at {} lie outside the file", size, offset);
    FileRange slice = *this;
    // Offsets add up: a slice at 20 of a slice at 100 starts at 120 in the source.
    slice.mOffset += offset;
    slice.mSize = size;
    return slice;
}

const std::string& FileRange::DiskPath() const { return mSource->path; }

void FileRange::Read(uint64_t offset, std::span<char> into) const {
    // Slice serves as the bounds check and gives the position in the source; even an empty read
    // must lie inside.
    uint64_t position = Slice(offset, into.size()).mOffset;
    if (into.empty()) return;
    if (!mSource->file) {
        mSource->bytes.copy(into.data(), into.size(), position);
        return;
    }
    while (!into.empty()) {
        // pread takes its position as an argument, so ranges that share a descriptor do not move
        // each other's place. It may return less than asked, hence the loop.
        const ssize_t count = pread(mSource->file->Get(), into.data(), into.size(), static_cast<off_t>(position));
        // The bounds were checked against the size at opening, so an early end means that the file
        // has shrunk.
        if (count == 0) Fail("cannot read {}: it has been cut short", mSource->path);
        if (count < 0 && errno != EINTR) FailOnFile("read", mSource->path);
        if (count < 0) continue;
        into = into.subspan(static_cast<size_t>(count));
        position += static_cast<uint64_t>(count);
    }
}

ZipArchive::ZipArchive(FileRange range) : mRange(std::move(range)) {
    try {
        ReadStream stream(mRange);
        zlib_filefunc64_def functions = stream.Functions();
        // The name is unused, since the open callback returns the stream.
        unzFile zip = unzOpen2_64("", &functions);
        if (!zip) Fail("it is no zip container, or a truncated one");
        // Declared after the stream, so that the handle closes while the stream still exists.
        const ScopeExit close([zip] { unzClose(zip); });

        unz_global_info64 info{};
        unzGetGlobalInfo64(zip, &info);
        for (uint64_t i = 0; i < info.number_entry; ++i) {
            if ((i == 0 ? unzGoToFirstFile(zip) : unzGoToNextFile(zip)) != UNZ_OK) Fail("its directory is unreadable");
            mEntries.push_back(ReadCurrentEntry(stream, zip, mRange.Size()));
            // Stores an index, which stays right while mEntries grows. Of entries with the same
            // name, the last one is found.
            mByName.insert_or_assign(mEntries.back().name, i);
        }
    } catch (const ClientException& error) {
        // Any failure while opening, a failed disk read included, is noted against the range and
        // passed on with a common prefix.
        ArchiveDamage::Note(mRange, error.what());
        Fail("the archive is damaged: {}", error.what());
    }
}

void ZipArchive::FailDamaged(const std::string& what) const {
    ArchiveDamage::Note(mRange, what);
    throw ClientException(what);
}

ZipArchive ZipArchive::OpenSized(const FileRange& range, uint64_t offset) {
    std::array<char, kSizedHeaderLength> header;
    range.Read(offset, header);
    if (std::string_view(header.data(), kSizedMark.size()) != kSizedMark) Fail("not a bundle");
    uint32_t length = 0;
    // Goes from the last byte down, since the lowest comes first: 10 02 00 00 gives 0x210, or 528.
    for (size_t i = header.size(); i-- > kSizedMark.size();) length = length << 8 | static_cast<uint8_t>(header[i]);
    // The length counts the header, so the slice begins at the mark. One that reaches past the
    // range fails in Slice.
    return ZipArchive(range.Slice(offset, length));
}

// The pointer leads into mEntries and must not be used after the archive is gone.
const ZipEntry* ZipArchive::Find(std::string_view name) const {
    const auto found = mByName.find(name);
    return found == mByName.end() ? nullptr : &mEntries[found->second];
}

std::string ZipArchive::Read(const ZipEntry& entry) const {
    std::string bytes(entry.size, '\0');
    Read(entry, bytes);
    return bytes;
}

void ZipArchive::Read(const ZipEntry& entry, std::span<char> into) const {
    // The buffer must match exactly, because Inflate takes leftover room for damage.
    if (into.size() != entry.size) Fail("{} does not fit its buffer", entry.name);
    if (entry.deflated) {
        std::string stored(entry.storedSize, '\0');
        mRange.Read(entry.offset, stored);
        if (!Inflate(stored, into)) FailDamaged(fmt::format("{} is damaged", entry.name));
    } else {
        mRange.Read(entry.offset, into);
    }
    // The checksum is that of the unpacked bytes, for both kinds of entry. On failure the buffer
    // has already been filled, so its content must be discarded.
    if (crc32_z(0, reinterpret_cast<const Bytef*>(into.data()), into.size()) != entry.crc) {
        FailDamaged(fmt::format("{} fails its checksum", entry.name));
    }
}

void ZipWriter::Add(std::string name, std::string bytes, Method method, uint8_t type) {
    if (bytes.size() > ZipArchive::kMaxEntrySize) Fail("{} is too large for a container", name);
    mItems.push_back({std::move(name), std::move(bytes), method, type});
}

std::string ZipWriter::Finish() const { return Write({}); }

std::string ZipWriter::FinishSized() const {
    // Zeros hold the place of the length, which is known only once the container is complete.
    std::string bytes = Write(std::string(kSizedMark).append(kSizedHeaderLength - kSizedMark.size(), '\0'));
    // Lowest byte first, as OpenSized expects; the length includes these eight header bytes.
    for (size_t i = 0; i < sizeof(uint32_t); ++i)
        bytes[kSizedMark.size() + i] = static_cast<char>(bytes.size() >> 8 * i);
    return bytes;
}

std::string ZipWriter::Write(std::string prefix) const {
    std::string bytes = std::move(prefix);
    WriteStream stream(bytes);
    zlib_filefunc64_def functions = stream.Functions();
    zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);

    // One date for all entries keeps the time of writing out of the output.
    const zip_fileinfo fixedDate{.tmz_date = {.tm_mday = 1, .tm_year = 1980}};
    bool written = zip != nullptr;
    for (const Item& item : mItems) {
        // Type 0 writes no field. The field goes into the directory alone, which is where
        // ReadCurrentEntry looks for it.
        const std::string extra = item.type ? std::string(kTypeField) + static_cast<char>(item.type) : "";
        const int method = item.method == Method::Deflate ? Z_DEFLATED : 0;
        // After a failure the remaining items are skipped, and the error is raised once the handle
        // is closed.
        written =
            written &&
            zipOpenNewFileInZip(zip, item.name.c_str(), &fixedDate, nullptr, 0, extra.data(),
                                static_cast<uInt>(extra.size()), nullptr, method, Z_DEFAULT_COMPRESSION) == ZIP_OK &&
            zipWriteInFileInZip(zip, item.bytes.data(), static_cast<unsigned>(item.bytes.size())) == ZIP_OK &&
            zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose stands first so that it runs even after a failed item and frees the handle. It also
    // writes the directory, so the bytes are complete only after it.
    if (zipClose(zip, nullptr) != ZIP_OK || !written) Fail("cannot write a zip container");
    return bytes;
}

}  // namespace veldrane
