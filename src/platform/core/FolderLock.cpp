#include "platform/core/FolderLock.h"

#include "platform/core/Error.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace veldrane {

std::unique_ptr<FolderLock> FolderLock::TryTake(const std::string& folder) {
    const int descriptor = open(SystemPath(folder), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status{};
    if (descriptor < 0 && lstat(folder.c_str(), &status) == 0 && S_ISLNK(status.st_mode))
        Fail("cannot lock {}: it is a link, not the folder itself", folder);
    if (descriptor < 0) FailOnFile("lock", folder);
    FileDescriptor file(descriptor);

    const bool canWrite = faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
    while (flock(file.Get(), (canWrite ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return nullptr;
        if (errno != EINTR) FailOnFile("lock", folder);
    }
    return std::make_unique<FolderLock>(std::move(file), canWrite);
}

}  // namespace veldrane
