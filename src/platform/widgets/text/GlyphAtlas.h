// The one texture that holds the glyphs of every scalable font, so that all labels can share a draw call. Glyphs are
// added as labels ask for them; when it is full it starts again with those that are still in use.
#pragma once

#include "platform/core/Maths.h"

namespace veldrane {

class Texture;
class Typeface;

class GlyphAtlas {
public:
    // Larger text is stretched from this.
    static constexpr int kMaxPixelSize = 256;

    struct Glyph {
        // Left, bottom, right and top: in pixels from the pen, and in the texture.
        Vec4 edges{0};
        Vec4 uv{0};
    };

    static Texture& GetTexture();
    // Grown by `growth` pixels all round. Null for a glyph without ink, and when there is no room.
    static const Glyph* Find(Typeface& face, char32_t code, int pixelSize, float growth);
    // Makes a glyph's pixels ahead of the Find that first asks for it, which then only gives them their room: glyphs
    // take their places in the order they are first found, whenever their pixels were made. Does nothing for a glyph
    // that the atlas holds or whose pixels are made. Answers how many pixels it made.
    static int Prepare(Typeface& face, char32_t code, int pixelSize, float growth);
    // Lets go of the pixels that Prepare made and no Find has taken.
    static void ForgetPrepared();
    // After a glyph found no room: empties the atlas, from the second attempt on into a larger texture, and answers
    // true. All text must then be filled anew.
    static bool MakeRoom(int attempt);
};

}  // namespace veldrane
