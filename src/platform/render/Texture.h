// A picture to draw with. It reaches the graphics device only when something first draws it, so a run with no display
// needs no device, and a PNG stays compressed until then.
#pragma once

#include "platform/render/Image.h"
#include "platform/scene/Asset.h"

#include <functional>
#include <memory>

namespace veldrane {

struct PreparedUpload;

// The values are the codes of packaged textures.
enum class TextureFormat {
    Alpha8 = 1,
    Rgb24 = 3,
    Rgba32 = 4,
    Argb32 = 5,
    Rgb565 = 7,
    Rgba4444 = 13,
    Etc1Rgb = 34,
    Etc2Rgb = 45,
    Etc2Rgba8 = 47,
};
enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp, Mirror, MirrorOnce };

struct RawTexture {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::Rgba32;
    // Whether `bytes` goes on with every smaller level.
    bool mips = false;
    bool linear = false;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    // Bottom row first.
    std::string_view bytes;
    // What keeps `bytes` where they are, when the caller can give it up: the device's first pixels are then made from
    // them in place on the pixel threads, rather than from a copy made on this one.
    std::shared_ptr<const void> bytesOwner;
};

// Gives the bytes of a raw texture again, as they came the first time. Throws when it cannot.
using RawTextureReader = std::function<std::string()>;

class Texture final : public Asset {
public:
    static void Describe(Type<Texture>& type);

    // A texture that stays readable and can be changed: `MakeAsset<Texture>(Image(1, 1))`.
    explicit Texture(Image image);
    // Not readable. Throws for a bad size, format, filter or wrap, and for too few bytes.
    explicit Texture(const RawTexture& raw);
    // The same, but one of pixels keeps none of `raw.bytes`, which are only checked: the reader gives them again
    // whenever the device needs them. So a texture that is never drawn costs no more than its description.
    Texture(const RawTexture& raw, RawTextureReader reader);
    // From the bytes of a PNG or JPEG file. Not readable. Throws when they are damaged.
    explicit Texture(std::string fileBytes);
    ~Texture() override;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    TextureFormat Format() const { return mFormat; }
    bool HasMips() const { return mMips; }
    FilterMode Filter() const { return mFilter; }
    WrapMode Wrap() const { return mWrap; }
    void SetFilter(FilterMode filter);
    void SetWrap(WrapMode wrap);

    // The three below throw for a texture that is not readable. A change shows the next time it is drawn.
    const Image& GetImage() const;
    void SetPixel(int x, int y, const Color& color);
    void Paste(int x, int y, const Image& patch);

    // For a readable texture that starts all of one colour and is drawn only where it has been changed: the device
    // is sent only the rows that were ever changed, and the rest of its copy is left as the device made it.
    void SendOnlyChangedRows() { mSendsOnlyChangedRows = true; }

    // Whether the device's copy is as it came, and not multiplied by its alpha as all others are.
    bool HasStraightAlpha() const { return mFormat == TextureFormat::Etc2Rgba8; }
    // Frees the device's copy, if the texture can make it again.
    void Evict();

private:
    friend class GpuTextures;
    // Pixels on their way to the device are of no more use.
    void TearDown() override;
    Image& EditRows(int first, int count);
    // The pixels for the device. A texture made of raw bytes without a reader gives them only once.
    Image TakePixels();
    // Makes the pixels again from where they came, on any thread, and lives on without the texture; null when they
    // cannot be made again. Throws when the source is damaged.
    std::function<Image()> PixelSource() const;
    // The same from bytes of the largest level that were read and checked already: those that `owner` keeps alive,
    // else a copy.
    std::function<Image()> PixelSourceOf(std::string_view largestLevel, std::shared_ptr<const void> owner) const;

    int mWidth = 0;
    int mHeight = 0;
    TextureFormat mFormat = TextureFormat::Rgba32;
    FilterMode mFilter = FilterMode::Bilinear;
    WrapMode mWrap = WrapMode::Clamp;
    bool mMips = false;
    bool mLinear = false;
    bool mReadable = false;

    Image mImage;
    RawTextureReader mReader;
    std::shared_ptr<const std::string> mFileBytes;
    std::string mCompressedBlocks;

    unsigned mHandle = 0;
    // Pixels being made for the device, or only partly sent to it.
    std::shared_ptr<PreparedUpload> mUpload;
    bool mSamplerChanged = true;
    bool mSendsOnlyChangedRows = false;
    // Since the device last had them all, and since the texture was made.
    int mChangedRowsBegin = 0;
    int mChangedRowsEnd = 0;
    int mEverChangedBegin = 0;
    int mEverChangedEnd = 0;
};

}  // namespace veldrane
