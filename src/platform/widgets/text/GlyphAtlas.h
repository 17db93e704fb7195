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
    // After a glyph found no room: empties the atlas, from the second attempt on into a larger texture, and answers
    // true. All text must then be filled anew.
    static bool MakeRoom(int attempt);
};

}  // namespace veldrane
