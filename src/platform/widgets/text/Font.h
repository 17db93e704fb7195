// A scalable font: a list of faces, of which the first that has a character draws it.
#pragma once

#include "platform/scene/Asset.h"

#include <memory>
#include <unordered_map>

namespace veldrane {

class Typeface;

class Font final : public Asset {
public:
    struct Face {
        static void Describe(Type<Face>& type);

        // A TrueType or OpenType file.
        AssetRef<TextAsset> file;
        // Thickens the strokes on each side by this fraction of the font size.
        float weight = 0;
    };

    // A character as one of the faces has it. Lengths are fractions of the font size.
    struct Character {
        // Null when no face has it.
        Typeface* face = nullptr;
        float weight = 0;
        float advance = 0;
    };

    static void Describe(Type<Font>& type);

    // What a label without a font uses: the built-in "fonts/Default". Null when that is missing.
    static Font* Default();

    const Character& Find(char32_t code);
    float Kerning(char32_t left, char32_t right);

    void OnLoaded() override;

    std::vector<Face> faces;
    // From one baseline to the next, as a multiple of the font size.
    float lineHeight = 1.2f;

private:
    std::vector<std::shared_ptr<Typeface>> mTypefaces;
    std::unordered_map<char32_t, Character> mCharacters;
};

}  // namespace veldrane
