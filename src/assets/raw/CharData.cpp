/*
 * Decodes file content into the owned UTF-16 block; with nothing to decode, the size takes over
 * the data's byte count, 0 for empty and -1 for invalid.
 */
#include "assets/raw/CharData.h"

#include "foundation/UTF8.h"

namespace veldrane::Orlin {

bool CharData::Load(const RawData& rd) {
    if (rd.byteCount() > 0) {
        LoadData(rd.view());
    } else {
        mData.reset();
        mSize = rd.byteCount();
    }
    return IsValid();
}

void CharData::LoadData(std::string_view utf8, NativeMemoryType memoryType) {
    // UTF-8 never decodes to more UTF-16 units than it has bytes, so this fits any result and its
    // zero.
    mData.reset(static_cast<char16_t*>(NativeMemory::Alloc((utf8.size() + 1) * sizeof(char16_t), memoryType)));
    mSize = UTF8::Decode({mData.get(), utf8.size()}, utf8);
    mData[mSize] = 0;
}

}  // namespace veldrane::Orlin
