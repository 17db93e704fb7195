// Pixels in memory, and their PNG and JPEG forms. It touches no other part of the engine, so any thread may use it.
#pragma once

#include "platform/core/Maths.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldrane {

// A colour in bytes, not premultiplied. Starts as opaque white.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    // Never negative, and the one sum that rounds wrongly (0.49999997 + 0.5) is of no account in a colour. It runs
    // for every vertex, so it stays a plain cast.
    static constexpr uint8_t ToByte(float channel) {
        return static_cast<uint8_t>(Clamp01(channel) * 255 + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
    }
    static constexpr Color32 From(const Color& color) {
        return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    }
    constexpr Color32 Premultiplied() const {
        if (a == 255) return *this;
        const auto scale = [this](uint8_t channel) { return static_cast<uint8_t>((channel * a + 127) / 255); };
        return {scale(r), scale(g), scale(b), a};
    }
    constexpr bool operator==(const Color32&) const = default;
};

// Row 0 is the bottom one, as on the screen and in texture coordinates.
class Image {
public:
    static constexpr int kMaxSide = 8192;
    static constexpr Color32 kClear{0, 0, 0, 0};

    Image() = default;
    // Throws for a side below 1 or above kMaxSide.
    Image(int width, int height, Color32 fill = kClear);
    static void CheckSize(int width, int height);

    // PNG or JPEG. Throws when the bytes are neither, or damaged.
    static Image Decode(std::string_view bytes);
    std::string EncodePng(bool withAlpha = true) const;
    std::string EncodeJpeg(int quality = 100) const;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool IsEmpty() const { return mPixels.empty(); }
    std::span<Color32> Pixels() { return mPixels; }
    std::span<const Color32> Pixels() const { return mPixels; }
    // These throw outside the image.
    Color32 Pixel(int x, int y) const { return mPixels[IndexOf(x, y)]; }
    void SetPixel(int x, int y, Color32 color) { mPixels[IndexOf(x, y)] = color; }
    Image Crop(const RectInt& area) const;
    void Paste(int x, int y, const Image& patch);

private:
    size_t IndexOf(int x, int y) const;

    int mWidth = 0;
    int mHeight = 0;
    std::vector<Color32> mPixels;
};

}  // namespace veldrane
