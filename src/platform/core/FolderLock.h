// Keeps a folder to one process at a time: a lock on the folder itself, which nobody can delete from under its
// holder, and which the system lets go when the process ends, however it ends. It holds only against others that take
// it.
#pragma once

#include "platform/core/FileDescriptor.h"

#include <memory>
#include <string>

namespace veldrane {

class FolderLock {
public:
    // None when another process holds the folder. A folder that cannot be written to is shared by every copy that
    // only reads it, and kept from them while one that can write holds it. Throws when the folder is not there or is
    // a link, which a second copy might find leading elsewhere.
    static std::unique_ptr<FolderLock> TryTake(const std::string& folder);

    FolderLock(FileDescriptor folder, bool canWrite) : mFolder(std::move(folder)), mCanWrite(canWrite) {}

    // False for a folder that cannot be written to: the lock is shared with other readers.
    bool Holds() const { return mCanWrite; }

private:
    FileDescriptor mFolder;
    bool mCanWrite;
};

}  // namespace veldrane
