// Breaks a text into lines and places its characters. Latin text breaks at spaces and hyphens; Chinese and Japanese
// between any two characters, except where that would open a line with a closing mark or leave one character alone on
// a paragraph's last line.
#pragma once

#include "platform/core/Maths.h"

#include <span>
#include <string_view>
#include <vector>

namespace veldrane {

class BitmapFont;
class Font;

class TextLayout {
public:
    struct Character {
        char32_t code = 0;
        // Its number in the text, counting those that were left out.
        int index = 0;
        // Fractions of the font size; the kerning is with the character before.
        float advance = 0, kerning = 0;
        bool mayStartLine = false;
        // From the start of its line.
        float x = 0;
    };
    struct Line {
        // Without the spaces at its end.
        size_t begin = 0, end = 0;
        float width = 0;
    };
    struct Limits {
        Vec2 size{std::numeric_limits<float>::infinity()};
        // 0 for any number.
        int lines = 0;
    };

    // With a bitmap font the other one is not used. With neither the text is empty.
    void SetText(std::string_view text, Font* font, const BitmapFont* bitmapFont, Vec2 spacing);
    // Lines beyond the limits are dropped, though never the first. False when any were, or a word had to be split.
    bool Wrap(int fontSize, const Limits& limits);
    // Wraps at the largest size up to `fontSize` that fits.
    void Shrink(int fontSize, const Limits& limits);

    std::span<const Line> Lines() const { return mLines; }
    std::span<const Character> CharactersOf(const Line& line) const;
    int FontSize() const { return mFontSize; }
    float LineStep() const { return mLineHeight * mFontSize + mSpacing.y; }
    // A single line is as high as the font size.
    Vec2 Size() const;

private:
    size_t PlaceLine(size_t begin, float width, bool& splitWord);
    bool IsLoneCharacter(size_t begin) const;
    void AddLine(size_t begin, size_t end);

    std::vector<Character> mCharacters;
    std::vector<Line> mLines;
    Vec2 mSpacing{0};
    float mLineHeight = 1;
    int mFontSize = 0;
};

}  // namespace veldrane
