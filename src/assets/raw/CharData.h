// A text decoded into zero-terminated UTF-16 in native memory, which it owns.
#pragma once

#include "assets/memory/NativeMemory.h"
#include "assets/raw/RawData.h"

namespace veldrane::Orlin {

class CharData {
public:
    // False for data that is not valid. Malformed UTF-8 reads as an empty text.
    bool Load(const RawData& rd);
    void LoadData(std::string_view utf8, NativeMemoryType memoryType = NativeMemoryType::AssetBundle);
    void Dispose() { *this = {}; }

    bool IsValid() const { return mSize >= 0; }
    int32_t charCount() const { return mSize; }
    // Null until something was decoded.
    const char16_t* data() const { return mData.get(); }

private:
    NativeBlock<char16_t> mData;
    int32_t mSize = 0;
};

}  // namespace veldrane::Orlin
