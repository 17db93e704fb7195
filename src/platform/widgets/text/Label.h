// A widget that shows UTF-8 text in a scalable or a bitmap font. Scalable glyphs are drawn at the screen's own
// resolution. A character that the font lacks, or a byte that is not UTF-8, is left out.
#pragma once

#include "platform/widgets/Widget.h"

namespace veldrane {

class BitmapFont;
class Font;
class TextLayout;

// Automatic follows the pivot.
enum class TextAlignment { Automatic, Left, Center, Right };
// What gives way when the text does not fit: the font size, the last lines, the whole rectangle, or its height.
enum class TextOverflow { Shrink, Clamp, ResizeFreely, ResizeHeight };

void Describe(EnumType<TextAlignment>& type);
void Describe(EnumType<TextOverflow>& type);

class Label final : public Widget {
public:
    static constexpr int kAllCharacters = std::numeric_limits<int>::max();

    static void Describe(Type<Label>& type);

    const std::string& Text() const { return mText; }
    // A label that resizes has its new size on return.
    void SetText(std::string_view text);

    int FontSize() const { return mFontSize; }
    void SetFontSize(int size);
    // Setting either kind of font drops the other.
    void SetFont(Font* font);
    BitmapFont* GetBitmapFont() const;
    void SetBitmapFont(BitmapFont* font);

    // Added between characters and between lines.
    int SpacingX() const { return mSpacingX; }
    int SpacingY() const { return mSpacingY; }
    void SetSpacingX(int spacing);
    void SetSpacingY(int spacing);

    // Draws only the first so many characters, each where it stands in the whole text.
    void SetVisibleCharacters(int count);
    // Goes up each time the text changes.
    int TextVersion() const { return mTextVersion; }

    struct Printed {
        Vec2 size{0};
        int lines = 0;
        // After shrinking.
        int fontSize = 0;
    };
    Printed Measure() const;

    // Makes, in the glyph atlas, the glyphs of `glyphs` as the label would draw them now under `parent`, so that a text
    // of those characters makes none when it is shown. The label may be a template's. A label in the scene makes them
    // by itself whenever it fills its text.
    void PrepareGlyphs(const GameObject& parent) const;

    struct GlyphWork {
        // Of the glyphs made.
        int64_t pixels = 0;
        // Measured for their kerning.
        int64_t pairs = 0;
    };
    // Makes the pixels of the glyphs that the label would draw now under `place`, for its text and for `glyphs`, and
    // measures the kerning that their layouts use, without giving the glyphs room in the atlas: the frame that first
    // shows them only places them. The label may be a template's.
    GlyphWork MakeGlyphsReady(const GameObject& place) const;

    void MakePixelPerfect() override;
    Texture* MainTexture() override;

    void OnCreate() override;
    void OnFieldSet() override;
    void Validate() const override;

protected:
    void OnFill(WidgetGeometry& geometry) override;
    void ChooseDefaultSize(bool hasWidth, bool hasHeight) override;
    void OnSizeChanged() override;
    float Overhang() const override;
    bool IsText() const override { return true; }

private:
    // Good until the next label is laid out.
    const TextLayout& LayOut() const;
    Vec2 LineStart(const TextLayout& layout, int line) const;
    void FillBitmap(WidgetGeometry& geometry, const TextLayout& layout, const BitmapFont& font) const;
    void FillGlyphs(WidgetGeometry& geometry, const TextLayout& layout, float outline, Vec2 offset, Color color) const;
    void MakeGlyphs(const TextLayout& layout, const GameObject& place) const;
    // Calls `visit(face, code, pixelSize, growth)` for each glyph that the label draws of the characters at the
    // layout's font size under `place`: the grown one of the shadow and the outline, then the plain one.
    template <class Visit>
    void ForEachGlyph(const TextLayout& layout, const GameObject& place, std::string_view characters,
                      const Visit& visit) const;
    // Measures the kerning of every pair of `glyphs`, which a layout measures at its first use.
    void MeasurePairs() const;
    Font* ScalableFont() const;
    void TextChanged();
    void FitText();

    std::string mText;
    // Characters that the text may come to show, such as the digits of a counter: their glyphs are made with those of
    // the text, while it is laid out, rather than in the frame that first shows them.
    std::string mGlyphs;
    struct GlyphsMade {
        const Font* font = nullptr;
        int fontSize = 0;
        int pixelSize = 0;
        bool operator==(const GlyphsMade&) const = default;
    };
    // The font and sizes for which the glyphs of `mGlyphs` were made last.
    mutable GlyphsMade mGlyphsMade;
    AssetRef<Font> mFont;
    // The template that carries the font.
    AssetRef<GameObject> mBitmapFont;
    int mFontSize = 32;
    int mSpacingX = 0;
    int mSpacingY = 0;
    // 0 for any number.
    int mMaxLines = 0;
    TextAlignment mAlignment = TextAlignment::Automatic;
    TextOverflow mOverflow = TextOverflow::Shrink;
    // The outline and the shadow are drawn for scalable fonts only.
    float mOutline = 0;
    Color mOutlineColor = kBlack;
    Vec2 mShadow{0};
    Color mShadowColor{0, 0, 0, 0.5f};
    int mVisibleCharacters = kAllCharacters;
    int mTextVersion = 0;
};

}  // namespace veldrane
