// The content of one file, or none. It owns its bytes, which for a package file stay in the library's buffer.
#pragma once

#include "assets/package/PkgFunctions.h"

#include <optional>
#include <string>
#include <string_view>

namespace veldrane::Orlin {

class RawData {
public:
    RawData() = default;
    explicit RawData(std::string data) : mData(std::move(data)) {}
    RawData(PkgTools::PkgBuffer raw, int32_t size) : mRaw(std::move(raw)), mRawSize(size) {}

    // An empty file is valid; a missing or disposed one is not.
    bool valid() const { return mRaw || mData; }
    // -1 when not valid.
    int32_t byteCount() const { return valid() ? static_cast<int32_t>(view().size()) : -1; }
    const char* bytep() const { return view().data(); }
    // Without a copy; empty when not valid.
    std::string_view view() const {
        if (mRaw) return {mRaw.get(), static_cast<size_t>(mRawSize)};
        return mData ? std::string_view(*mData) : std::string_view();
    }
    // A copy.
    std::optional<std::string> bytes() const { return valid() ? std::optional<std::string>(view()) : std::nullopt; }

    // Lets the bytes go before the end of the scope.
    void Dispose() { *this = {}; }

private:
    std::optional<std::string> mData;
    PkgTools::PkgBuffer mRaw;
    int32_t mRawSize = 0;
};

}  // namespace veldrane::Orlin
