/*
 * Breaks a text into lines that fit given limits and works out where each character stands.
 * SetText comes first: it keeps the characters that the font can show, with advances and kerning
 * as fractions of the font size, so that Wrap can run on them at any size. Shrink calls Wrap again
 * and again to find the largest size that fits. PlaceLine writes positions for the size at hand,
 * so they belong to the last Wrap.
 */
#include "platform/widgets/text/TextLayout.h"

#include "platform/core/Unicode.h"
#include "platform/render/Atlas.h"
#include "platform/widgets/text/BitmapFont.h"
#include "platform/widgets/text/Font.h"

#include <numeric>
#include <utility>

namespace veldrane {
namespace {

constexpr int kSmallestFontSize = 4;
// Keeps rounding from wrapping a text in a rectangle that was made to its measure.
constexpr float kTolerance = 0.01f;

constexpr std::u32string_view kNeverFirst =
    U"!%),.:;?]}"
    U"’”…‥‼⁇⁈⁉、。〉》」』】〕〗〙〛〟々ゝゞヽヾ・ー〜～！％），．：；？］｝｠｡｣､ぁぃぅぇぉっゃゅょゎァィゥェォッャュョ"
    U"ヮヵヶ";
constexpr std::u32string_view kNeverLast = U"$([{‘“〈《「『【〔〖（［｛￥";

// Ideographs, kana and their punctuation, and the full-width forms.
constexpr std::pair<char32_t, char32_t> kWideRanges[] = {
    {0x2E80, 0x9FFF}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x3FFFF}};

bool IsWide(char32_t code) {
    return std::ranges::any_of(kWideRanges, [code](auto range) { return code >= range.first && code <= range.second; });
}

bool IsSpace(char32_t code) { return code == U' ' || code == U'\u3000'; }

bool IsNeverFirst(char32_t code) { return kNeverFirst.find(code) != kNeverFirst.npos; }

bool MayBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) return false;
    if (IsSpace(before)) return true;
    // Between narrow characters only a hyphen before a letter allows a break: "well-known" may
    // part after the hyphen, "10-20" may not.
    if (!IsWide(before) && !IsWide(after)) return before == U'-' && IsLetter(after);
    return !IsNeverFirst(after) && kNeverLast.find(before) == kNeverLast.npos;
}

std::optional<float> AdvanceOf(char32_t code, Font* font, const BitmapFont* bitmapFont) {
    // Kept although it takes no width, because PlaceLine ends a line there. The other control
    // characters below the space are dropped.
    if (code == U'\n') return 0.0f;
    if (code < U' ' || code == kReplacementCharacter) return std::nullopt;
    if (bitmapFont) {
        const auto size = static_cast<float>(std::max(bitmapFont->size, 1));
        if (const AtlasSprite* sprite = bitmapFont->SpriteOf(code)) return (sprite->width + bitmapFont->spacing) / size;
        return IsSpace(code) ? std::optional(bitmapFont->spaceWidth / size) : std::nullopt;
    }
    const Font::Character& character = font->Find(code);
    return character.face ? std::optional(character.advance) : std::nullopt;
}

}  // namespace

void TextLayout::SetText(std::string_view text, Font* font, const BitmapFont* bitmapFont, Vec2 spacing) {
    mCharacters.clear();
    mSpacing = spacing;
    mLineHeight = font && !bitmapFont ? font->lineHeight : 1;
    if (!font && !bitmapFont) return;

    char32_t before = U'\n';
    // The index counts the dropped characters too, so it is the place in the given text.
    for (int index = 0; !text.empty(); ++index) {
        char32_t code = TakeCodePoint(text);
        if (code == U'\t') code = U' ';
        const auto advance = AdvanceOf(code, font, bitmapFont);
        if (!advance) continue;
        const bool kerns = !bitmapFont && before > U' ' && code > U' ';
        mCharacters.push_back(
            {code, index, *advance, kerns ? font->Kerning(before, code) : 0, MayBreakBetween(before, code)});
        // A dropped character does not get here, so its neighbours kern and break as if they
        // touched.
        before = code;
    }
}

bool TextLayout::Wrap(int fontSize, const Limits& limits) {
    mFontSize = fontSize;
    mLines.clear();
    bool splitWord = false;
    for (size_t begin = 0; begin < mCharacters.size();) {
        const float heightWithNext = mLines.size() * LineStep() + fontSize;
        // With a line step of 24 and a font size of 20, a height of 50 holds two lines (44) but
        // not a third (68). A limit of 0 lines equals the count only before the first line, which
        // is placed regardless, so it means no limit.
        const bool isFull = std::ssize(mLines) == limits.lines || heightWithNext > limits.size.y + kTolerance;
        if (isFull && !mLines.empty()) return false;
        begin = PlaceLine(begin, limits.size.x, splitWord);
    }
    return !splitWord && glm::all(glm::lessThanEqual(Size(), limits.size + kTolerance));
}

void TextLayout::Shrink(int fontSize, const Limits& limits) {
    if (Wrap(fontSize, limits)) return;
    // The smallest size is taken whether it fits or not. From 32, a text that fits at 20 is tried
    // at 18, 25, 21, 19 and 20. The last try may have been too large, hence the Wrap at the end.
    int fits = std::min(kSmallestFontSize, fontSize), tooLarge = fontSize;
    while (tooLarge - fits > 1) {
        const int middle = std::midpoint(fits, tooLarge);
        (Wrap(middle, limits) ? fits : tooLarge) = middle;
    }
    Wrap(fits, limits);
}

// Answers where the next line begins. A line takes at least one character.
size_t TextLayout::PlaceLine(size_t begin, float width, bool& splitWord) {
    size_t lastBreak = begin, breakBefore = begin;
    float pen = 0;
    for (size_t i = begin; i < mCharacters.size(); ++i) {
        Character& character = mCharacters[i];
        if (character.code == U'\n') {
            AddLine(begin, i);
            return i + 1;
        }
        if (character.mayStartLine && i > begin) breakBefore = std::exchange(lastBreak, i);
        character.x = i == begin ? 0 : pen + mSpacing.x + character.kerning * mFontSize;
        pen = character.x + character.advance * mFontSize;

        // A space may pass the edge, as AddLine leaves it out of the line.
        if (i > begin && pen > width + kTolerance && !IsSpace(character.code)) {
            // With no place to break, the line is cut inside a word, and Wrap answers false so
            // that Shrink tries a smaller size.
            splitWord |= lastBreak == begin;
            size_t end = lastBreak;
            if (lastBreak == begin) {
                // A closing mark hangs past the edge rather than open the next line.
                end = i;
                while (end < mCharacters.size() && IsNeverFirst(mCharacters[end].code)) ++end;
            } else if (breakBefore > begin && IsLoneCharacter(lastBreak)) {
                // Four wide characters in room for three: the last would stand alone, so the line
                // gives up its third as well and they part two and two.
                end = breakBefore;
            }
            AddLine(begin, end);
            return end;
        }
    }
    AddLine(begin, mCharacters.size());
    return mCharacters.size();
}

// Whether the paragraph from `begin` on is one wide character and the closing marks that may not leave it, which
// would look dropped on a line of its own. Small kana are letters of their own.
bool TextLayout::IsLoneCharacter(size_t begin) const {
    int count = 0;
    for (size_t i = begin; i < mCharacters.size() && mCharacters[i].code != U'\n'; ++i) {
        const char32_t code = mCharacters[i].code;
        if (IsSpace(code) || (IsNeverFirst(code) && !IsLetter(code))) continue;
        if (!IsWide(code) || ++count > 1) return false;
    }
    return count == 1;
}

void TextLayout::AddLine(size_t begin, size_t end) {
    while (end > begin && IsSpace(mCharacters[end - 1].code)) --end;
    // The spaces cut off above do not count, so they do not shift centred or right-aligned text.
    const float width = end > begin ? mCharacters[end - 1].x + mCharacters[end - 1].advance * mFontSize : 0;
    mLines.push_back({begin, end, width});
}

std::span<const TextLayout::Character> TextLayout::CharactersOf(const Line& line) const {
    return std::span(mCharacters).subspan(line.begin, line.end - line.begin);
}

Vec2 TextLayout::Size() const {
    if (mLines.empty()) return Vec2(0);
    return {std::ranges::max(mLines, {}, &Line::width).width, (mLines.size() - 1) * LineStep() + mFontSize};
}

}  // namespace veldrane
