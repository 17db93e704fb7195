/*
 * Serves the bytes, name and text of a raw asset from whatever its subclass holds, and keeps the
 * UTF-16 form until Dispose.
 */
#include "assets/raw/RawAsset.h"

#include "foundation/UTF8.h"

namespace veldrane::Orlin {

void RawAsset::Dispose() {
    mIsDisposed = true;
    mChars.Dispose();
    OnDispose();
}

std::string_view RawAsset::source() const { return UTF8::GetView(bytes()); }

const CharData& RawAsset::Chars() {
    // Even an empty text allocates its closing zero, so a null pointer means "not decoded yet".
    if (!mChars.data()) mChars.LoadData(bytes(), NativeMemoryType::None);
    return mChars;
}

// Without a slash, npos + 1 wraps to 0 and the whole name is returned.
std::string_view RawAsset_Data::name() const { return std::string_view(mFile).substr(mFile.find_last_of("/\\") + 1); }

std::string_view RawAsset_Text::name() const { return asset ? asset->Name() : std::string_view(); }

std::string_view RawAsset_Text::bytes() const { return asset ? asset->Bytes() : std::string_view(); }

std::string_view RawAsset_Text::source() const { return asset ? asset->Text() : std::string_view(); }

}  // namespace veldrane::Orlin
