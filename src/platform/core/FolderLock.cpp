#include "platform/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace veldrane {
namespace {

constexpr const char* kLockFile = "/.lock";

bool CannotWriteIn(const std::string& folder, int cause) {
    return cause == EROFS || ((cause == EACCES || cause == EPERM) && access(folder.c_str(), W_OK) != 0);
}

// A folder that cannot be written to may still hold the lock file of an earlier run, and a lock needs no writing.
// One with none gives no file at all.
FileDescriptor OpenLockFile(const std::string& folder, const std::string& path) {
    const int writable = open(SystemPath(path), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (writable >= 0) return FileDescriptor(writable);
    const int cause = errno;
    const int readable = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (readable >= 0) return FileDescriptor(readable);
    if (errno == ENOENT && CannotWriteIn(folder, cause)) return FileDescriptor(-1);
    errno = cause;
    FailOnFile("make", path);
}

}  // namespace

std::unique_ptr<FolderLock> FolderLock::TryTake(const std::string& folder) {
    const std::string path = folder + kLockFile;
    FileDescriptor file = OpenLockFile(folder, path);
    if (file.Get() < 0) return std::make_unique<FolderLock>(std::move(file));
    while (flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return nullptr;
        if (errno != EINTR) FailOnFile("lock", path);
    }
    return std::make_unique<FolderLock>(std::move(file));
}

}  // namespace veldrane
