// One open font file. The fonts that name the same file share it.
#pragma once

#include "platform/scene/Asset.h"

#include <memory>
#include <unordered_map>

namespace veldrane {

// How much of each pixel a glyph covers, bottom row first.
struct GlyphBitmap {
    // Of its bottom left corner, from the pen on the baseline.
    int left = 0, bottom = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;

    // The shape grown by a radius all round, with smooth edges.
    GlyphBitmap Grown(float radius) const;
};

class Typeface {
public:
    // Throws when the file is no font.
    static std::shared_ptr<Typeface> Open(TextAsset& file);

    explicit Typeface(TextAsset& file);
    ~Typeface();

    // Never used again by another.
    int Id() const { return mId; }

    // Lengths are fractions of the font size. None when the face lacks the character.
    std::optional<float> Advance(char32_t code) const;
    float Kerning(char32_t left, char32_t right);
    GlyphBitmap Render(char32_t code, int pixelSize);

    // How many pairs every face has measured for their kerning so far: each is measured once.
    static int64_t PairsMeasured();

private:
    struct Handles;

    // Of a character between spaces, kept for the kerning of every pair it is in.
    int PaddedWidth(char32_t code);

    // The handles read straight from its bytes, so they are left alone once it has been destroyed.
    AssetRef<TextAsset> mFile;
    std::unique_ptr<Handles> mHandles;
    int mId;
    int mPixelSize = 0;
    std::unordered_map<uint64_t, float> mKerning;
    std::unordered_map<char32_t, int> mPaddedWidths;
    std::optional<int> mBlankWidth;
};

}  // namespace veldrane
