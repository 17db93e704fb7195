// An open file, closed with its owner. For the file layer itself; everyone else uses Files or FileRange.
#pragma once

#include <string>
#include <string_view>

namespace veldrane {

// Throws "cannot <action> <path>: <what errno says>".
[[noreturn]] void FailOnFile(std::string_view action, const std::string& path);

// Refuses a path with a zero byte, which the system would cut short there.
const char* SystemPath(const std::string& path);

class FileDescriptor {
public:
    FileDescriptor(const std::string& path, int flags, unsigned mode = 0);
    // Takes over one that is open.
    explicit FileDescriptor(int descriptor) : mDescriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int Get() const { return mDescriptor; }
    // For a file that was written: closing is where some file systems report a failed write.
    bool Close();

private:
    int mDescriptor;
};

}  // namespace veldrane
