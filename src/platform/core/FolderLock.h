// Keeps a folder to one process at a time: a lock on a file in it, which the system lets go when the process ends,
// however it ends. It holds only against others that take it.
#pragma once

#include "platform/core/FileDescriptor.h"

#include <memory>
#include <string>

namespace veldrane {

class FolderLock {
public:
    // None when another process holds the folder. Throws when there is no lock file and none can be made.
    static std::unique_ptr<FolderLock> TryTake(const std::string& folder);

    explicit FolderLock(FileDescriptor file) : mFile(std::move(file)) {}

private:
    FileDescriptor mFile;
};

}  // namespace veldrane
