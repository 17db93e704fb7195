// Keeps a folder to one process at a time: a lock on a file in it, which the system lets go when the process ends,
// however it ends. It holds only against others that take it.
#pragma once

#include "platform/core/FileDescriptor.h"

#include <memory>
#include <string>

namespace veldrane {

class FolderLock {
public:
    // None when another process holds the folder. A folder that cannot be written to and holds no lock file gives a
    // lock that holds nothing: no copy can write there, so there is nothing to keep from a second one. Throws when
    // there is no lock file and none can be made in a folder that can be written to.
    static std::unique_ptr<FolderLock> TryTake(const std::string& folder);

    explicit FolderLock(FileDescriptor file) : mFile(std::move(file)) {}

    // False for a folder that cannot be written to.
    bool Holds() const { return mFile.Get() >= 0; }

private:
    FileDescriptor mFile;
};

}  // namespace veldrane
