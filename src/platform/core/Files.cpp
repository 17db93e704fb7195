#include "platform/core/Files.h"

#include "platform/core/Error.h"
#include "platform/core/FileDescriptor.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>

namespace veldrane {
namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

constexpr std::string_view kScratchSuffix = ".~scratch";
// A scratch file is named `file + "." + kScratchDigits hex digits + kScratchSuffix`.
constexpr size_t kScratchDigits = 16;

// Enough for any number of damaged files that a person would look through.
constexpr int kMaxAsideCopies = 9999;

std::function<void(const std::string&, WriteStep)> gWriteProbe;
std::atomic<uint32_t> gScratchCount;

void Check(const std::error_code& error, std::string_view action, const std::string& path) {
    if (error) Fail("cannot {} {}: {}", action, path, error.message());
}

void Probe(const std::string& file, WriteStep step) {
    if (gWriteProbe) gWriteProbe(file, step);
}

// Each write has a scratch file of its own beside the file, so that two writers of one file (two threads, or two
// processes) never remove or rename each other's. `scratch` is set once the file exists.
FileDescriptor OpenScratch(const std::string& file, std::string& scratch, FileAccess access) {
    const std::string base = std::string(SystemPath(file)) + ".";
    for (;;) {
        uint64_t unique = 0;
        // Not the game's generator, which must give the same numbers from one seed however many files are written.
        if (getrandom(&unique, sizeof unique, 0) != sizeof unique)
            unique = static_cast<uint64_t>(getpid()) << 32 | ++gScratchCount;
        const std::string name = base + fmt::format("{:0{}x}{}", unique, kScratchDigits, kScratchSuffix);
        const int descriptor =
            open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, access == FileAccess::OwnerOnly ? 0600 : 0644);
        if (descriptor >= 0) {
            scratch = name;
            return FileDescriptor(descriptor);
        }
        if (errno != EEXIST) FailOnFile("write", file);
    }
}

void WriteScratch(const std::string& file, std::string& scratch, std::string_view contents, FileAccess access) {
    FileDescriptor out = OpenScratch(file, scratch, access);

    Probe(file, WriteStep::Write);
    while (!contents.empty()) {
        const ssize_t written = write(out.Get(), contents.data(), contents.size());
        if (written < 0 && errno != EINTR) FailOnFile("write", file);
        if (written > 0) contents.remove_prefix(static_cast<size_t>(written));
    }
    Probe(file, WriteStep::Flush);
    if (fsync(out.Get()) != 0 || !out.Close()) FailOnFile("flush", file);
}

// Only the names that OpenScratch gives: a player's own file that merely ends the same way is no scratch file.
bool IsScratchName(std::string_view name) {
    if (!name.ends_with(kScratchSuffix)) return false;
    name.remove_suffix(kScratchSuffix.size());
    if (name.size() < kScratchDigits + 2) return false;
    const std::string_view digits = name.substr(name.size() - kScratchDigits);
    return name[name.size() - kScratchDigits - 1] == '.' &&
           std::ranges::all_of(digits, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsPlainFile(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() == fs::file_type::regular;
}

// Earlier versions wrote every file through one scratch file, `file + kScratchSuffix`, and the next write of that
// file cleared it. Such a name is a leftover only beside the file it was for.
bool IsOldScratchOf(const fs::path& path) {
    std::string name = path.filename().string();
    if (!name.ends_with(kScratchSuffix)) return false;
    name.resize(name.size() - kScratchSuffix.size());
    return !name.empty() && IsPlainFile(path.parent_path() / name);
}

// A folder on the way to the path that is a link may lead anywhere, out of the data folder too. `path` names the entry
// itself, with no slash at its end.
void RefuseLinksOnTheWay(std::string_view action, const std::string& path) {
    std::error_code error;
    const fs::path folder = fs::absolute(path, error).parent_path();
    Check(error, action, path);
    fs::path walked;
    for (const fs::path& part : folder) {
        walked /= part;
        struct stat status{};
        if (lstat(walked.c_str(), &status) == 0 && S_ISLNK(status.st_mode))
            Fail("cannot {} {}: {} is a link, and a deletion never follows one", action, path, walked.string());
    }
}

// With a slash at its end, the name of a link stands for what the link leads to.
std::string WithoutEndingSlash(const std::string& path) {
    const size_t end = path.find_last_not_of('/');
    return end == std::string::npos ? path : path.substr(0, end + 1);
}

// Makes the rename itself outlast a power cut. The file is whole either way, so a folder that cannot do it is no error.
void FlushFolderOf(const std::string& file) {
    const int folder = open((fs::path(file).parent_path() / ".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

}  // namespace

void FailOnFile(std::string_view action, const std::string& path) {
    Fail("cannot {} {}: {}", action, path, std::generic_category().message(errno));
}

const char* SystemPath(const std::string& path) {
    if (path.find('\0') != std::string::npos) Fail("the path {} has a zero byte", path.c_str());
    return path.c_str();
}

FileDescriptor::FileDescriptor(const std::string& path, int flags, unsigned mode)
    : mDescriptor(open(SystemPath(path), flags | O_CLOEXEC, mode)) {
    if (mDescriptor < 0) FailOnFile("open", path);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : mDescriptor(std::exchange(other.mDescriptor, -1)) {}

FileDescriptor::~FileDescriptor() {
    if (mDescriptor >= 0) close(mDescriptor);
}

bool FileDescriptor::Close() { return close(std::exchange(mDescriptor, -1)) == 0; }

bool Files::Exists(const std::string& file) {
    const auto entry = Stat(file);
    return entry && !entry->isFolder;
}

bool Files::FolderExists(const std::string& folder) {
    const auto entry = Stat(folder);
    return entry && entry->isFolder;
}

std::optional<FileEntry> Files::Stat(const std::string& path) {
    struct stat status{};
    if (path.find('\0') != std::string::npos || stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileEntry{
        fs::path(path).filename(), S_ISDIR(status.st_mode), static_cast<uint64_t>(status.st_size),
        system_clock::from_time_t(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec)};
}

std::vector<FileEntry> Files::List(const std::string& folder) {
    std::vector<FileEntry> entries;
    std::error_code error;
    for (fs::directory_iterator it(SystemPath(folder), error), end; !error && it != end; it.increment(error)) {
        auto entry = Stat(it->path());
        if (entry && !entry->name.ends_with(kScratchSuffix)) entries.push_back(std::move(*entry));
    }
    Check(error, "list", folder);
    std::ranges::sort(entries, {}, &FileEntry::name);
    return entries;
}

std::string Files::Read(const std::string& file, uint64_t limit) {
    const FileDescriptor in(file, O_RDONLY | O_NONBLOCK);
    struct stat status{};
    // A device or a pipe might never end.
    if (fstat(in.Get(), &status) != 0 || !S_ISREG(status.st_mode)) Fail("cannot read {}: not a file", file);
    const auto tooBig = [&] {
        Fail("cannot read {}: it is damaged, bigger than the {} bytes of any such file", file, limit);
    };
    if (static_cast<uint64_t>(status.st_size) > limit) tooBig();

    std::string contents;
    contents.reserve(static_cast<size_t>(status.st_size));
    std::array<char, 65536> block;
    while (const ssize_t count = read(in.Get(), block.data(), block.size())) {
        if (count < 0 && errno != EINTR) FailOnFile("read", file);
        if (count <= 0) continue;
        // It may grow while it is read.
        if (contents.size() + static_cast<uint64_t>(count) > limit) tooBig();
        contents.append(block.data(), static_cast<size_t>(count));
    }
    return contents;
}

void Files::Replace(const std::string& file, std::string_view contents, FileAccess access) {
    std::string scratch;
    try {
        WriteScratch(file, scratch, contents, access);
        Probe(file, WriteStep::Rename);
        if (rename(scratch.c_str(), file.c_str()) != 0) FailOnFile("replace", file);
    } catch (const std::exception&) {
        if (!scratch.empty()) unlink(scratch.c_str());
        throw;
    }
    FlushFolderOf(file);
}

void Files::DeleteScratchLeftovers(const std::string& folder) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(SystemPath(folder), error), end; !error && it != end;
         it.increment(error)) {
        if (it.depth() > 0) it.disable_recursion_pending();
        const fs::path& path = it->path();
        // A scratch file is always a plain file made here: a link of that name, wherever it leads, is not one.
        if ((IsScratchName(path.filename().string()) || IsOldScratchOf(path)) && IsPlainFile(path)) {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    }
}

std::string Files::MoveAside(const std::string& file, std::string_view tag) {
    for (int number = 1; number <= kMaxAsideCopies; ++number) {
        const std::string copy = fmt::format("{}{}-{}", SystemPath(file), tag, number);
        if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, copy.c_str(), RENAME_NOREPLACE) == 0) return copy;
        if (errno == EEXIST) continue;
        // A file system that cannot refuse to replace can still refuse a second link of a name.
        if (errno != EINVAL || link(file.c_str(), copy.c_str()) != 0) {
            if (errno == EEXIST) continue;
            FailOnFile("move aside", file);
        }
        Delete(file);
        return copy;
    }
    Fail("cannot move {} aside: {} copies of it are there already", file, kMaxAsideCopies);
}

void Files::SetWriteTime(const std::string& path, system_clock::time_point time) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const timespec times[] = {{0, UTIME_OMIT}, {system_clock::to_time_t(seconds), (time - seconds).count()}};
    if (utimensat(AT_FDCWD, SystemPath(path), times, 0) != 0) FailOnFile("set the time of", path);
}

void Files::MakeFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(SystemPath(folder), error);
    Check(error, "make the folder", folder);
}

void Files::Delete(const std::string& file) {
    const std::string entry = WithoutEndingSlash(SystemPath(file));
    RefuseLinksOnTheWay("delete", entry);
    if (unlink(entry.c_str()) != 0 && errno != ENOENT) FailOnFile("delete", file);
}

// remove_all takes a link for what it is, and enters no linked folder below it.
void Files::DeleteFolder(const std::string& folder) {
    const std::string entry = WithoutEndingSlash(SystemPath(folder));
    RefuseLinksOnTheWay("delete", entry);
    std::error_code error;
    fs::remove_all(entry, error);
    Check(error, "delete", folder);
}

void Files::SetWriteProbe(std::function<void(const std::string&, WriteStep)> probe) { gWriteProbe = std::move(probe); }

}  // namespace veldrane
