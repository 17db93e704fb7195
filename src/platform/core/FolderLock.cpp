#include "platform/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace veldrane {
namespace {

constexpr const char* kLockFile = "/.lock";

// A folder that cannot be written to may still hold the lock file of an earlier run, and a lock needs no writing.
FileDescriptor OpenLockFile(const std::string& path) {
    const int writable = open(SystemPath(path), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (writable >= 0) return FileDescriptor(writable);
    const int cause = errno;
    const int readable = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (readable >= 0) return FileDescriptor(readable);
    errno = cause;
    FailOnFile("make", path);
}

}  // namespace

std::unique_ptr<FolderLock> FolderLock::TryTake(const std::string& folder) {
    const std::string path = folder + kLockFile;
    FileDescriptor file = OpenLockFile(path);
    while (flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return nullptr;
        if (errno != EINTR) FailOnFile("lock", path);
    }
    return std::make_unique<FolderLock>(std::move(file));
}

}  // namespace veldrane
