/*
 * Turns a label's text into textured quads and keeps the label's rectangle in step with its text.
 * The setters of text, fonts and spacing end in TextChanged, which marks the widget as changed and
 * lets FitText resize it; OnFill lays the text out anew and draws it from the bitmap font's atlas
 * or the glyph atlas. LayOut works in one layout that all labels share, so a result must be used
 * up before another label lays out. MakeGlyphs and MakeGlyphsReady walk the same glyphs as the
 * drawing does, ahead of need.
 */
#include "platform/widgets/text/Label.h"

#include "platform/core/Unicode.h"
#include "platform/render/Atlas.h"
#include "platform/widgets/UiRoot.h"
#include "platform/widgets/text/BitmapFont.h"
#include "platform/widgets/text/Font.h"
#include "platform/widgets/text/GlyphAtlas.h"
#include "platform/widgets/text/TextLayout.h"
#include "platform/widgets/text/Typeface.h"

namespace veldrane {
namespace {

// Above the bottom of a line, as a fraction of the font size. It centres capitals and ideographs alike.
constexpr float kBaseline = 0.15f;

const RegisteredType<Label> kLabelType;

// Rounds up twice, so that the text still fits: 50.2 becomes 51, then 52.
int EvenSize(float size) { return RoundUpToEven(CeilToInt(size)); }

// How the glyphs of a label in `place` meet the screen at a font size.
struct GlyphScale {
    GlyphScale(const GameObject& place, int fontSize) {
        const UiRoot* root = place.GetComponentInParent<UiRoot>();
        unitsPerPixel = root ? root->PixelSizeAdjustment() : 1;
        // A font size of 300 at 0.5 units per pixel wants 600 pixels. The atlas stops at 256, so
        // each texel covers 0.5 * 600 / 256, about 1.17 units, and the glyph is stretched to its
        // full size.
        const int wantedSize = std::max(RoundToInt(fontSize / unitsPerPixel), 1);
        pixelSize = std::min(wantedSize, GlyphAtlas::kMaxPixelSize);
        unitsPerTexel = unitsPerPixel * wantedSize / pixelSize;
    }

    // FillGlyphs takes these apart by position, so their order matters there.
    float unitsPerPixel;
    int pixelSize;
    float unitsPerTexel;
};

}  // namespace

void Describe(EnumType<TextAlignment>& type) {
    using enum TextAlignment;
    type.Value("Automatic", Automatic).Value("Left", Left).Value("Center", Center).Value("Right", Right);
}

void Describe(EnumType<TextOverflow>& type) {
    using enum TextOverflow;
    type.Value("Shrink", Shrink)
        .Value("Clamp", Clamp)
        .Value("ResizeFreely", ResizeFreely)
        .Value("ResizeHeight", ResizeHeight);
}

void Label::Describe(Type<Label>& type) {
    type.Base<Widget>()
        .Field("text", &Label::mText)
        .Field("glyphs", &Label::mGlyphs)
        .Field("font", &Label::mFont)
        .Field("bitmapFont", &Label::mBitmapFont)
        .Field("fontSize", &Label::mFontSize)
        .Field("spacingX", &Label::mSpacingX)
        .Field("spacingY", &Label::mSpacingY)
        .Field("maxLines", &Label::mMaxLines)
        .Field("alignment", &Label::mAlignment)
        .Field("overflow", &Label::mOverflow)
        .Field("outline", &Label::mOutline)
        .Field("outlineColor", &Label::mOutlineColor)
        .Field("shadow", &Label::mShadow)
        .Field("shadowColor", &Label::mShadowColor);
}

void Label::SetText(std::string_view text) {
    // The same text costs no layout and leaves the version alone.
    if (mText == text) return;
    mText = text;
    ++mTextVersion;
    TextChanged();
}

void Label::SetFontSize(int size) {
    if (std::exchange(mFontSize, size) != size) TextChanged();
}

void Label::SetFont(Font* font) {
    mFont = font;
    mBitmapFont = nullptr;
    TextChanged();
}

BitmapFont* Label::GetBitmapFont() const { return mBitmapFont ? mBitmapFont->GetComponent<BitmapFont>() : nullptr; }

void Label::SetBitmapFont(BitmapFont* font) {
    mBitmapFont = font ? &font->GetGameObject() : nullptr;
    mFont = nullptr;
    TextChanged();
}

Font* Label::ScalableFont() const {
    // A bitmap font wins. The answer is also null when the default font is missing; LayOut then
    // has no lines, which is why OnFill returns before FillGlyphs uses the font.
    if (GetBitmapFont()) return nullptr;
    return mFont ? mFont.Get() : Font::Default();
}

void Label::SetSpacingX(int spacing) {
    if (std::exchange(mSpacingX, spacing) != spacing) TextChanged();
}

void Label::SetSpacingY(int spacing) {
    if (std::exchange(mSpacingY, spacing) != spacing) TextChanged();
}

void Label::SetVisibleCharacters(int count) {
    if (std::exchange(mVisibleCharacters, count) != count) MarkAsChanged();
}

void Label::OnCreate() {
    Widget::OnCreate();
    FitText();
}

void Label::OnFieldSet() {
    Widget::OnFieldSet();
    // Any field may have changed, `glyphs` among them, so the next fill makes those glyphs again.
    mGlyphsMade = {};
    FitText();
}

void Label::Validate() const {
    if (mBitmapFont) mBitmapFont->RequireComponent<BitmapFont>();
}

void Label::ChooseDefaultSize(bool hasWidth, bool hasHeight) {
    // Only these two need a rectangle of a given size. With no width the label takes both sides
    // from the text; with a width alone it takes its height from the text.
    if (mOverflow != TextOverflow::Shrink && mOverflow != TextOverflow::Clamp) return;
    if (!hasWidth) {
        mOverflow = TextOverflow::ResizeFreely;
    } else if (!hasHeight) {
        mOverflow = TextOverflow::ResizeHeight;
    }
}

void Label::OnSizeChanged() { FitText(); }

void Label::TextChanged() {
    MarkAsChanged();
    FitText();
}

// Even sizes keep a centred label's edges on whole pixels.
void Label::FitText() {
    if (mOverflow != TextOverflow::ResizeFreely && mOverflow != TextOverflow::ResizeHeight) return;
    const Vec2 size = LayOut().Size();
    SetNativeSize(mOverflow == TextOverflow::ResizeFreely ? EvenSize(size.x) : Width(), EvenSize(size.y));
}

const TextLayout& Label::LayOut() const {
    static TextLayout layout;
    // Without text the layout gets no font and so has no lines, and a font size of zero or less
    // never reaches Shrink.
    const bool hasText = mFontSize > 0 && !mText.empty();
    layout.SetText(mText, hasText ? ScalableFont() : nullptr, hasText ? GetBitmapFont() : nullptr,
                   Vec2(mSpacingX, mSpacingY));

    TextLayout::Limits limits{.lines = mMaxLines};
    // The width binds in all modes but ResizeFreely, the height only where the rectangle is fixed.
    if (mOverflow != TextOverflow::ResizeFreely) limits.size.x = static_cast<float>(Width());
    if (mOverflow == TextOverflow::Shrink || mOverflow == TextOverflow::Clamp) {
        limits.size.y = static_cast<float>(Height());
    }
    if (mOverflow == TextOverflow::Shrink && hasText) {
        layout.Shrink(mFontSize, limits);
    } else {
        layout.Wrap(mFontSize, limits);
    }
    return layout;
}

Label::Printed Label::Measure() const {
    const TextLayout& layout = LayOut();
    return {layout.Size(), static_cast<int>(layout.Lines().size()), layout.FontSize()};
}

void Label::MakePixelPerfect() {
    Widget::MakePixelPerfect();
    const Vec2 size = LayOut().Size();
    if (size.x > 0) SetNativeSize(EvenSize(size.x), EvenSize(size.y));
}

Texture* Label::MainTexture() {
    if (const BitmapFont* font = GetBitmapFont()) return font->atlas ? font->atlas->GetTexture() : nullptr;
    return mText.empty() ? nullptr : &GlyphAtlas::GetTexture();
}

float Label::Overhang() const { return mFontSize + std::max(mOutline, 0.0f) + glm::length(mShadow); }

void Label::OnFill(WidgetGeometry& geometry) {
    const TextLayout& layout = LayOut();
    if (layout.Lines().empty()) return;
    if (const BitmapFont* font = GetBitmapFont()) return FillBitmap(geometry, layout, *font);

    // The outline shrinks with the text: 2 at a font size of 32 becomes 1 when the text shrinks to
    // 16. There are lines only for a positive mFontSize, so nothing is divided by zero.
    const float outline = std::max(0.0f, mOutline) * layout.FontSize() / mFontSize;
    // Back to front: the shadow, the outline, then the text over both. The shadow is that of the
    // outlined shape, so it takes the outline's growth.
    if (mShadow != Vec2(0)) FillGlyphs(geometry, layout, outline, mShadow, mShadowColor);
    if (outline > 0) FillGlyphs(geometry, layout, outline, Vec2(0), mOutlineColor);
    FillGlyphs(geometry, layout, 0, Vec2(0), Tint());
    // Once for each size, as the glyphs stay in the atlas.
    const GlyphsMade made{ScalableFont(), layout.FontSize(), GlyphScale(GetGameObject(), layout.FontSize()).pixelSize};
    if (std::exchange(mGlyphsMade, made) != made) MakeGlyphs(layout, GetGameObject());
}

void Label::PrepareGlyphs(const GameObject& parent) const {
    if (!mGlyphs.empty() && mFontSize > 0 && ScalableFont()) MakeGlyphs(LayOut(), parent);
}

// The same glyphs as FillGlyphs draws, and the kerning of every pair.
void Label::MakeGlyphs(const TextLayout& layout, const GameObject& place) const {
    if (mGlyphs.empty() || !ScalableFont()) return;
    ForEachGlyph(layout, place, mGlyphs, [](Typeface& face, char32_t code, int pixelSize, float growth) {
        GlyphAtlas::Find(face, code, pixelSize, growth);
    });
    MeasurePairs();
}

Label::GlyphWork Label::MakeGlyphsReady(const GameObject& place) const {
    if (mFontSize <= 0 || !ScalableFont()) return {};
    // Read before LayOut, which measures the pairs of the text itself.
    const int64_t pairsBefore = Typeface::PairsMeasured();
    const TextLayout& layout = LayOut();
    std::string characters;
    // From the laid out lines rather than mText, so that characters on lines that Clamp cuts off
    // cost nothing.
    for (const TextLayout::Line& line : layout.Lines()) {
        for (const TextLayout::Character& character : layout.CharactersOf(line))
            AppendCodePoint(characters, character.code);
    }
    characters += mGlyphs;
    int64_t pixels = 0;
    ForEachGlyph(layout, place, characters, [&pixels](Typeface& face, char32_t code, int pixelSize, float growth) {
        pixels += GlyphAtlas::Prepare(face, code, pixelSize, growth);
    });
    MeasurePairs();
    return {pixels, Typeface::PairsMeasured() - pairsBefore};
}

// The grown glyphs of the shadow and the outline and the plain ones, as FillGlyphs finds them.
template <class Visit>
void Label::ForEachGlyph(const TextLayout& layout, const GameObject& place, std::string_view characters,
                         const Visit& visit) const {
    Font& font = *ScalableFont();
    const int fontSize = layout.Lines().empty() ? mFontSize : layout.FontSize();
    const GlyphScale scale(place, fontSize);
    const float outline = std::max(0.0f, mOutline) * fontSize / mFontSize;
    const bool grows = mShadow != Vec2(0) || outline > 0;
    while (!characters.empty()) {
        const char32_t code = TakeCodePoint(characters);
        const Font::Character& source = font.Find(code);
        if (!source.face) continue;
        // The growth must come out as in FillGlyphs, because it is part of the atlas key;
        // otherwise the glyph made here would not be the one found there. A repeated character
        // costs only a lookup.
        const float growth = source.weight * scale.pixelSize;
        if (grows) visit(*source.face, code, scale.pixelSize, growth + outline / scale.unitsPerTexel);
        visit(*source.face, code, scale.pixelSize, growth);
    }
}

void Label::MeasurePairs() const {
    Font& font = *ScalableFont();
    for (std::string_view rest = mGlyphs; !rest.empty();) {
        const char32_t code = TakeCodePoint(rest);
        if (!font.Find(code).face) continue;
        // Both orders count, and a character also pairs with itself: ten digits make 100 pairs.
        for (std::string_view others = mGlyphs; !others.empty();) font.Kerning(code, TakeCodePoint(others));
    }
}

// The bottom left of a line. The block of lines sits in the rectangle as the pivot does.
Vec2 Label::LineStart(const TextLayout& layout, int line) const {
    const Vec4 edges = LocalEdges();
    const Vec2 pivot = PivotOffset();
    // In the order of TextAlignment, whose value is the index.
    const std::array<float, 4> sides{pivot.x, 0, 0.5f, 1};
    const float side = At(sides, static_cast<int>(mAlignment));
    // A text 40 high in a rectangle 100 high leaves 60. A pivot at 0.5 puts 30 of that above the
    // text, a pivot at 1 none.
    const float top = edges.w - (Height() - layout.Size().y) * (1 - pivot.y);
    return {edges.x + (Width() - layout.Lines()[line].width) * side,
            top - layout.FontSize() - line * layout.LineStep()};
}

void Label::FillBitmap(WidgetGeometry& geometry, const TextLayout& layout, const BitmapFont& font) const {
    const float scale = static_cast<float>(layout.FontSize()) / std::max(font.size, 1);
    for (int line = 0; line < std::ssize(layout.Lines()); ++line) {
        const Vec2 start = LineStart(layout, line);
        for (const TextLayout::Character& character : layout.CharactersOf(layout.Lines()[line])) {
            const AtlasSprite* sprite = font.SpriteOf(character.code);
            if (!sprite || character.index >= mVisibleCharacters) continue;
            const Vec2 size = Vec2(sprite->width, sprite->height) * scale;
            // AdvanceOf counts the spacing in the character's width, so half of it goes before the
            // sprite. Sprites are centred in the height of the line, not set on a baseline.
            const Vec2 low = start + Vec2(character.x + font.spacing * scale / 2, (layout.FontSize() - size.y) / 2);
            const Rect uv = font.atlas->UvRect(*sprite);
            AddQuad(geometry, {low, low + size}, {uv.x, uv.y, uv.XMax(), uv.YMax()}, Tint());
        }
    }
}

// One texel of a glyph is one pixel of the screen, and each glyph starts on a whole one.
void Label::FillGlyphs(WidgetGeometry& geometry, const TextLayout& layout, float outline, Vec2 offset,
                       Color color) const {
    const auto [unitsPerPixel, pixelSize, unitsPerTexel] = GlyphScale(GetGameObject(), layout.FontSize());
    Font& font = *ScalableFont();

    for (int line = 0; line < std::ssize(layout.Lines()); ++line) {
        const Vec2 start = LineStart(layout, line) + Vec2(0, kBaseline * layout.FontSize());
        for (const TextLayout::Character& character : layout.CharactersOf(layout.Lines()[line])) {
            // Indexes rise through the whole text, so no later character is visible either.
            if (character.index >= mVisibleCharacters) return;
            const Font::Character& source = font.Find(character.code);
            const float growth = source.weight * pixelSize + outline / unitsPerTexel;
            // The face is not null: the layout left out the characters that no face has, and line
            // breaks belong to no line.
            const GlyphAtlas::Glyph* glyph = GlyphAtlas::Find(*source.face, character.code, pixelSize, growth);
            if (!glyph) continue;
            // Font::Find widened the advance by the weight; half of that goes before the glyph.
            const Vec2 exact = start + Vec2(character.x + source.weight * layout.FontSize() / 2, 0);
            // Position and offset are rounded apart, so that the shadow lies equally far from each
            // glyph. At 1 unit per pixel and an offset of 0.3, glyphs at 10.0 and 10.4 both have
            // their shadow 0 pixels away; rounding the sum would move only the second one's, from
            // 10 to 11.
            const Vec2 pen = (glm::round(exact / unitsPerPixel) + glm::round(offset / unitsPerPixel)) * unitsPerPixel;
            AddQuad(geometry, glyph->edges * unitsPerTexel + Vec4(pen, pen), glyph->uv, color);
        }
    }
}

}  // namespace veldrane
