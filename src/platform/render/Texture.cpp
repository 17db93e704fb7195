/*
 * Holds a texture's pixels in whichever form it was given, and supplies them when they are needed
 * for the device. A texture made from an Image is readable and can be edited; the others keep
 * compressed blocks, a reader, the file's bytes or widened pixels. Raw sizes, formats and lengths
 * are checked in the constructors, before anything is read by them. PixelSource and PixelSourceOf
 * return functions that carry all they need, so they do not depend on the texture still being
 * there.
 */
#include "platform/render/Texture.h"

#include "platform/render/ImageFile.h"
#include "platform/render/gpu/GpuTextures.h"

namespace veldrane {
namespace {

// Masks first, so callers may leave neighbouring bits in place. The highest value gives exactly
// 255; 16 of 31 gives 16 * 255 / 31 = 131.
constexpr uint8_t Widen(unsigned bits, unsigned highest) {
    return static_cast<uint8_t>((bits & highest) * 255 / highest);
}

struct FormatInfo {
    TextureFormat format;
    // Pixels come in square blocks of this side.
    int blockSide;
    // For a whole block: 8 bytes for 4 by 4 pixels is half a byte each.
    size_t blockBytes;
    // Null for a compressed format, which the device reads itself.
    Color32 (*read)(const uint8_t* bytes);
};

constexpr FormatInfo kFormats[] = {
    {TextureFormat::Alpha8, 1, 1, [](const uint8_t* p) { return Color32{255, 255, 255, p[0]}; }},
    {TextureFormat::Rgb24, 1, 3, [](const uint8_t* p) { return Color32{p[0], p[1], p[2], 255}; }},
    {TextureFormat::Rgba32, 1, 4, [](const uint8_t* p) { return Color32{p[0], p[1], p[2], p[3]}; }},
    {TextureFormat::Argb32, 1, 4, [](const uint8_t* p) { return Color32{p[1], p[2], p[3], p[0]}; }},
    {TextureFormat::Rgb565, 1, 2,
     [](const uint8_t* p) {
         // The low byte comes first, and green is split between the two. The bytes E0 07 give
         // green 7 << 3 | 7 = 63, widened to 255, with red and blue 0.
         return Color32{Widen(p[1] >> 3, 31), Widen(p[1] << 3 | p[0] >> 5, 63), Widen(p[0], 31), 255};
     }},
    {TextureFormat::Rgba4444, 1, 2,
     [](const uint8_t* p) {
         // The second byte holds red and green, the first one blue and alpha.
         return Color32{Widen(p[1] >> 4, 15), Widen(p[1], 15), Widen(p[0] >> 4, 15), Widen(p[0], 15)};
     }},
    {TextureFormat::Etc1Rgb, 4, 8, nullptr},
    {TextureFormat::Etc2Rgb, 4, 8, nullptr},
    {TextureFormat::Etc2Rgba8, 4, 16, nullptr},
};

const FormatInfo& InfoOf(TextureFormat format) {
    const auto* info = std::ranges::find(kFormats, format, &FormatInfo::format);
    if (info == std::end(kFormats)) Fail("unknown texture format {}", static_cast<int>(format));
    return *info;
}

size_t LevelBytes(const FormatInfo& info, int width, int height) {
    // Rounds up, as a block at the edge is stored whole: 10x5 in blocks of 4 takes 3 * 2 blocks,
    // which at 8 bytes each makes 48.
    const auto blocks = [&](int side) { return static_cast<size_t>(side + info.blockSide - 1) / info.blockSide; };
    return blocks(width) * blocks(height) * info.blockBytes;
}

size_t TotalBytes(const FormatInfo& info, const RawTexture& raw) {
    size_t total = LevelBytes(info, raw.width, raw.height);
    // Each side halves down to 1 and stays there until the other gets there too. A 4x2 texture of
    // 4 bytes a pixel needs 32 + 8 + 4 = 44 with its mips.
    for (int width = raw.width, height = raw.height; raw.mips && (width > 1 || height > 1);) {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        total += LevelBytes(info, width, height);
    }
    return total;
}

void CheckRawBytes(const FormatInfo& info, const RawTexture& levels, std::string_view bytes) {
    // Only too few bytes are an error; any beyond the need are ignored.
    if (const size_t needed = TotalBytes(info, levels); bytes.size() < needed) {
        Fail("a texture of {}x{} needs {} bytes, not {}", levels.width, levels.height, needed, bytes.size());
    }
}

// For formats with a read function only. The bytes must already be known to cover the level, as
// nothing here checks their length.
Image WidenedPixels(const FormatInfo& info, int width, int height, std::string_view bytes) {
    Image image(width, height);
    const auto* next = reinterpret_cast<const uint8_t*>(bytes.data());
    for (Color32& pixel : image.Pixels()) {
        pixel = info.read(next);
        next += info.blockBytes;
    }
    return image;
}

// Serves both endings, since the constructor tells the kind from the bytes.
AssetRef<Asset> DecodePicture(std::string bytes) { return MakeAsset<Texture>(std::move(bytes)); }

const RegisteredType<Texture> kTextureType;
const AssetFormat kPng(".png", &DecodePicture);
const AssetFormat kJpeg(".jpg", &DecodePicture);

}  // namespace

void Texture::Describe(Type<Texture>& type) { type.Base<Asset>().Engine(); }

Texture::Texture(Image image)
    : mWidth(image.Width()), mHeight(image.Height()), mReadable(true), mImage(std::move(image)) {
    // Refuses an empty Image too, whose sides are 0.
    Image::CheckSize(mWidth, mHeight);
}

Texture::Texture(const RawTexture& raw) : Texture(raw, nullptr) {}

Texture::Texture(const RawTexture& raw, RawTextureReader reader)
    : mWidth(raw.width), mHeight(raw.height), mFormat(raw.format), mMips(raw.mips), mLinear(raw.linear) {
    Image::CheckSize(mWidth, mHeight);
    SetFilter(raw.filter);
    SetWrap(raw.wrap);
    const FormatInfo& info = InfoOf(mFormat);
    // Checks the length for all the levels before any branch below takes its part of the bytes.
    CheckRawBytes(info, {.width = mWidth, .height = mHeight, .format = mFormat, .mips = mMips}, raw.bytes);

    // Only the largest level is kept: the device makes the others.
    if (!info.read) {
        mCompressedBlocks = raw.bytes.substr(0, LevelBytes(info, mWidth, mHeight));
    } else if (reader) {
        mReader = std::move(reader);
        // The bytes are here and checked already: the first making need not read them again.
        GpuTextures::Prepare(*this, raw.bytes.substr(0, LevelBytes(info, mWidth, mHeight)), raw.bytesOwner);
    } else {
        mImage = WidenedPixels(info, mWidth, mHeight, raw.bytes);
    }
}

Texture::Texture(std::string fileBytes) : mFileBytes(std::make_shared<const std::string>(std::move(fileBytes))) {
    // For a PNG this verifies the checksums, so a damaged file throws here although the decoding
    // is left for later.
    const ImageFile file = ImageFile::Inspect(*mFileBytes);
    mWidth = file.width;
    mHeight = file.height;
    // A JPEG has no checksums: only decoding it tells whether it is sound.
    if (!file.isPng) {
        mImage = Image::Decode(*mFileBytes);
    } else {
        GpuTextures::Prepare(*this);
    }
}

// Release may already have run for this texture, through TearDown or Evict, so it has to bear
// being called again.
Texture::~Texture() { GpuTextures::Release(*this); }

void Texture::TearDown() { GpuTextures::Release(*this); }

void Texture::SetFilter(FilterMode filter) {
    // The value may be a number cast to the enum, so it is held to the range, which relies on
    // Point being the lowest and Trilinear the highest.
    if (filter < FilterMode::Point || filter > FilterMode::Trilinear) {
        Fail("unknown texture filter {}", static_cast<int>(filter));
    }
    mFilter = filter;
    mSamplerChanged = true;
}

void Texture::SetWrap(WrapMode wrap) {
    if (wrap < WrapMode::Repeat || wrap > WrapMode::MirrorOnce) Fail("unknown texture wrap {}", static_cast<int>(wrap));
    mWrap = wrap;
    mSamplerChanged = true;
}

const Image& Texture::GetImage() const {
    if (!mReadable) Fail("texture {} is not readable", Name());
    return mImage;
}

void Texture::SetPixel(int x, int y, const Color& color) { EditRows(y, 1).SetPixel(x, y, Color32::From(color)); }

void Texture::Paste(int x, int y, const Image& patch) {
    if (!patch.IsEmpty()) EditRows(y, patch.Height()).Paste(x, y, patch);
}

namespace {

void ExtendRows(int& begin, int& end, int first, int count) {
    // Equal ends mean that no row has changed. The first change must then set both, or the range
    // would always reach back to row 0. Later ones widen it over the gap: rows 10 and 11, then row
    // 20, give 10 to 21, the end not included.
    const bool unchanged = begin == end;
    begin = unchanged ? first : std::min(begin, first);
    end = unchanged ? first + count : std::max(end, first + count);
}

}  // namespace

Image& Texture::EditRows(int first, int count) {
    // GetImage throws for a texture that is not readable, so no edit gets past this line. Taking
    // count from the height avoids a sum that could overflow.
    if (first < 0 || first > GetImage().Height() - count) Fail("row {} lies outside texture {}", first, Name());
    ExtendRows(mChangedRowsBegin, mChangedRowsEnd, first, count);
    ExtendRows(mEverChangedBegin, mEverChangedEnd, first, count);
    // The caller may write only to the rows it named, as no others are marked as changed.
    return mImage;
}

void Texture::Evict() {
    // Lets go only of what can be made again. Pixels widened from raw bytes without a reader are
    // given away by TakePixels and kept nowhere else here, so such a texture stays.
    if (mReadable || mReader || mFileBytes || !mCompressedBlocks.empty()) GpuTextures::Release(*this);
}

Image Texture::TakePixels() {
    // A copy, since a readable texture must keep its pixels for later reads and edits.
    if (mReadable) return mImage;
    if (const std::function<Image()> source = PixelSource()) return source();
    // Hands the pixels over and leaves none. For a JPEG that is the picture decoded at
    // construction; from then on PixelSource decodes the file again.
    return std::exchange(mImage, {});
}

std::function<Image()> Texture::PixelSource() const {
    if (mReader) {
        const RawTexture levels{.width = mWidth, .height = mHeight, .format = mFormat, .mips = mMips};
        // Captures the reader and the measures but not the texture, so it can outlive it. The
        // reader's bytes are checked at each run, as they are fetched anew.
        return [reader = mReader, levels] {
            const std::string bytes = reader();
            const FormatInfo& info = InfoOf(levels.format);
            CheckRawBytes(info, levels, bytes);
            return WidenedPixels(info, levels.width, levels.height, bytes);
        };
    }
    // While the decoded pixels are still held there is no need to decode, so the answer is null
    // and TakePixels uses them.
    if (mFileBytes && mImage.IsEmpty()) return [bytes = mFileBytes] { return Image::Decode(*bytes); };
    return nullptr;
}

// The bytes must cover the largest level of a format that has a read function. With an owner they
// are used where they lie, and the function keeps the owner alive for as long as it exists itself.
std::function<Image()> Texture::PixelSourceOf(std::string_view largestLevel, std::shared_ptr<const void> owner) const {
    const FormatInfo& info = InfoOf(mFormat);
    if (!owner) {
        auto copy = std::make_shared<const std::string>(largestLevel);
        // The view has to point into the copy before the copy is handed to the owner; moving the
        // shared pointer does not move the string.
        largestLevel = *copy;
        owner = std::move(copy);
    }
    // The reference to the format stays valid because it points into the constant table.
    return [owner = std::move(owner), bytes = largestLevel, &info, width = mWidth, height = mHeight] {
        return WidenedPixels(info, width, height, bytes);
    };
}

}  // namespace veldrane
