// A plain file as the result of a load. Everyone who loads the name shares one, and it lives while any of them holds
// it.
#pragma once

#include "assets/raw/CharData.h"
#include "assets/raw/RawData.h"
#include "platform/scene/Asset.h"

namespace veldrane::Orlin {

// Views and addresses last until Dispose, after which the content is empty and the name loads afresh.
class RawAsset {
public:
    virtual ~RawAsset() = default;

    void Dispose();
    bool IsDisposed() const { return mIsDisposed; }

    virtual std::string_view name() const = 0;
    virtual std::string_view bytes() const = 0;
    // The content as text: empty when it is not UTF-8.
    virtual std::string_view source() const;

    const char* bytep() const { return bytes().data(); }
    int32_t byteCount() const { return static_cast<int32_t>(bytes().size()); }
    // As zero-terminated UTF-16, decoded on first use.
    const char16_t* charp() { return Chars().data(); }
    int32_t charCount() { return Chars().charCount(); }

protected:
    virtual void OnDispose() = 0;

private:
    const CharData& Chars();

    CharData mChars;
    bool mIsDisposed = false;
};

// A package file, in the library's buffer.
class RawAsset_Data final : public RawAsset {
public:
    RawAsset_Data(std::string file, RawData data) : mFile(std::move(file)), mData(std::move(data)) {}
    // The asset's name without its folders.
    std::string_view name() const override;
    std::string_view bytes() const override { return mData.view(); }

private:
    void OnDispose() override { mData.Dispose(); }

    std::string mFile;
    RawData mData;
};

// A text asset of the engine.
class RawAsset_Text final : public RawAsset {
public:
    explicit RawAsset_Text(TextAsset& text) : asset(text) {}
    std::string_view name() const override;
    std::string_view bytes() const override;
    std::string_view source() const override;

    AssetRef<TextAsset> asset;

private:
    void OnDispose() override { asset = nullptr; }
};

// Bytes that the client already has.
class RawAsset_File final : public RawAsset {
public:
    RawAsset_File(std::string name, std::string data) : mName(std::move(name)), mData(std::move(data)) {}
    std::string_view name() const override { return mName; }
    std::string_view bytes() const override { return mData; }

private:
    void OnDispose() override { std::string().swap(mData); }

    std::string mName;
    std::string mData;
};

}  // namespace veldrane::Orlin
