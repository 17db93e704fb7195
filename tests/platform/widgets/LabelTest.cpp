#include "WidgetScene.h"
#include "platform/core/Unicode.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/render/gpu/GraphicsDevice.h"
#include "platform/scene/Template.h"
#include "platform/widgets/text/BitmapFont.h"
#include "platform/widgets/text/GlyphAtlas.h"
#include "platform/widgets/text/Label.h"
#include "platform/widgets/text/TextLayout.h"
#include "platform/widgets/text/Typeface.h"
#include "platform/widgets/text/Typewriter.h"

#include <ranges>

namespace veldrane::test {
namespace {

using Quad = std::array<int, 4>;

class Labels : public WidgetScene {
protected:
    // In place of the label made before.
    Label& Make(std::string_view fields) {
        Destroy(mRoot.Get());
        Build(fmt::format(R"({{"name": "L", "components": {{"Label": {{"font": "font", {}}}}}}})", fields));
        return Get<Label>("L");
    }
};

// At size 10 an ideograph is 10 wide, and four or five Latin letters fit where three of them do.
TEST_F(Labels, LinesBreakWhereTheLanguageAllows) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"one   two", "one|two|"},         {"pop-out", "pop-|out|"},
        {"mmmmmmm", "mmm|mmm|m|"},         {"a\n\nb", "a||b|"},
        {"一二三四五", "一二三|四五|"},    {"一二三。四", "一二|三。四|"},
        {"一二「三」", "一二|「三」|"},    {"あいチャ", "あい|チャ|"},
        {"a\xFF\U0010FFFDb", "ab|"},       {"一二三吧。", "一二|三吧。|"},
        {"一二三四\n五", "一二|三四|五|"}, {"一」」」二", "一」」」|二|"},
    };
    TextLayout layout;
    for (const auto& [text, expected] : cases) {
        layout.SetText(text, FindAsset("font")->As<Font>(), nullptr, Vec2(0));
        layout.Wrap(10, {.size = {31, 1000}});
        std::string lines;
        for (const TextLayout::Line& line : layout.Lines()) {
            for (const auto& character : layout.CharactersOf(line)) AppendCodePoint(lines, character.code);
            lines += '|';
        }
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(Labels, OverflowShrinksClampsOrResizes) {
    constexpr std::string_view kBox = R"("text": "一二三四", "fontSize": 40, "width": 100, "height": 40)";
    EXPECT_EQ(Make(kBox).Measure().fontSize, 25);
    EXPECT_EQ(Make(fmt::format(R"({}, "overflow": "ResizeHeight")", kBox)).Height(), 88);
    const Label& free = Make(fmt::format(R"({}, "overflow": "ResizeFreely")", kBox));
    EXPECT_EQ(glm::ivec2(free.Width(), free.Height()), glm::ivec2(160, 40));
    Label& clamped = Make(fmt::format(R"({}, "overflow": "Clamp")", kBox));
    EXPECT_EQ(DrawnQuads().size(), 2u);
    clamped.SetFontSize(-3);
    EXPECT_THAT(Drawn(), testing::IsEmpty());
}

TEST_F(Labels, GlyphsHaveOneTexelToAScreenPixel) {
    Make(R"("text": "H", "fontSize": 40)");
    for (const int height : {1280, 1920, 640}) {
        Screen::SetSize(height * 9 / 16, height);
        const DrawItem item = Drawn()[0];
        const float pixels = (item.vertices[1].position.y - item.vertices[0].position.y) * height / 2;
        EXPECT_NEAR((item.vertices[1].uv.y - item.vertices[0].uv.y) * item.texture->Height(), pixels, 0.01f);
        // A capital is 0.7 of the font size, and the quad has a rim.
        EXPECT_NEAR(pixels, 28.0f * height / 1280 + 2, 1.5f);
    }
}

TEST_F(Labels, AFullGlyphAtlasStartsAgainOrGrowsWithoutLosingText) {
    Label& label = Make(R"("fontSize": 200, "width": 700)");
    for (char32_t first = U'一'; const size_t count : {12, 12, 12, 45}) {
        std::u32string text;
        while (text.size() < count) text += first += 7;
        label.SetText(ToUtf8(text));
        EXPECT_EQ(DrawnQuads().size(), count);
        if (count == 12) EXPECT_EQ(Drawn()[0].texture->Width(), 1024);
    }
}

// A screen prepared before its first frame has its new text laid out and that text's glyphs on the device: the frame
// fills nothing anew, and it shows the same picture as a text that was not prepared.
TEST_F(Labels, APreparedTextCostsItsFirstFrameNothingAndLooksTheSame) {
    GraphicsDevice::Get();
    constexpr std::string_view kFields = R"("text": "H", "fontSize": 40, "width": 200)";
    Label& label = Make(kFields);
    Graphics::Capture();
    label.SetText("Hq");
    Graphics::Prepare();
    const WidgetUpdater::Counts prepared = WidgetUpdater::Totals();
    RunFrames();
    EXPECT_EQ(WidgetUpdater::Totals(), prepared);
    const Image shown = Graphics::Capture();

    Make(kFields).SetText("Hq");
    const Image unprepared = Graphics::Capture();
    EXPECT_TRUE(std::ranges::equal(shown.Pixels(), unprepared.Pixels()));
    EXPECT_FALSE(std::ranges::equal(shown.Pixels(), Image(shown.Width(), shown.Height(), shown.Pixel(0, 0)).Pixels()));
}

// A counter names the characters it will show: their glyphs, plain and grown for the outline and the shadow, are made
// when it first fills, and a label of a template makes them for where its instances will stand. On a screen of half
// the height the same text is drawn at half the pixels, so those glyphs are others.
TEST_F(Labels, GlyphsNamedAheadAreMadeBeforeTheTextShowsThem) {
    const auto counter = [](int size) {
        return fmt::format(R"("glyphs": "0123456789", "fontSize": {}, "outline": 3, "shadow": [0, -3], "width": 200)",
                           size);
    };
    const auto atlas = [] { return GlyphAtlas::GetTexture().GetImage(); };
    for (const int height : {1280, 640}) {
        Screen::SetSize(height * 9 / 16, height);
        Label& label = Make(fmt::format(R"("text": "0", {})", counter(30)));
        EXPECT_EQ(DrawnQuads().size(), 3u);
        const Image made = atlas();
        label.SetText("9876");
        EXPECT_EQ(DrawnQuads().size(), 12u);
        EXPECT_TRUE(std::ranges::equal(atlas().Pixels(), made.Pixels())) << height;
    }

    // Standing alone it would make glyphs of 26 pixels; in the root, on 640 pixels, they are 13.
    const GameObject& model =
        Spawn(fmt::format(R"({{"components": {{"Label": {{"font": "font", {}}}}}}})", counter(26)),
              [this](std::string_view name) { return FindAsset(name); });
    Make(R"("text": "")");
    model.GetComponent<Label>()->PrepareGlyphs(Node("L"));
    const Image prepared = atlas();
    Make(fmt::format(R"("text": "4321", {})", counter(26)));
    EXPECT_EQ(DrawnQuads().size(), 12u);
    EXPECT_TRUE(std::ranges::equal(atlas().Pixels(), prepared.Pixels()));
}

// A screen's load makes the glyphs of its templates' labels ahead, without giving them room: the atlas takes them in
// the order that texts first show them, as it would have without, so the glyph shown first has the first place.
TEST_F(Labels, GlyphsMadeReadyTakeTheirRoomWhenATextFirstShowsThem) {
    constexpr std::string_view kFields = R"("glyphs": "07", "fontSize": 40, "outline": 3, "width": 200)";
    const AssetRef<GameObject> model = LoadTemplate(
        "Model", fmt::format(R"({{"components": {{"Label": {{"font": "font", "text": "Hq", {}}}}}}})", kFields),
        [this](std::string_view name) { return FindAsset(name); });
    Make(R"("text": "")");
    const Image empty = GlyphAtlas::GetTexture().GetImage();

    const Label::GlyphWork work = model->GetComponent<Label>()->MakeGlyphsReady(Node("L"));
    EXPECT_GT(work.pixels, 0);
    // H and q, and each of 0 and 7 with either.
    EXPECT_EQ(work.pairs, 5);
    const Label::GlyphWork again = model->GetComponent<Label>()->MakeGlyphsReady(Node("L"));
    EXPECT_EQ(std::pair(again.pixels, again.pairs), std::pair(int64_t{0}, int64_t{0}));
    EXPECT_TRUE(std::ranges::equal(GlyphAtlas::GetTexture().GetImage().Pixels(), empty.Pixels()));

    // The outline of q first, in the first place: one texel of its clear rim from the left.
    Make(fmt::format(R"("text": "qH", {})", kFields));
    const std::span<const DrawItem> drawn = Drawn();
    ASSERT_FALSE(drawn.empty());
    const auto left = std::ranges::min(drawn[0].vertices | std::views::take(4) |
                                       std::views::transform([](const auto& vertex) { return vertex.uv.x; }));
    EXPECT_EQ(left, 1.0f / 1024);
    EXPECT_FALSE(std::ranges::equal(GlyphAtlas::GetTexture().GetImage().Pixels(), empty.Pixels()));
}

// Each pair is measured once and alike whichever pairs were measured before it, by a face that knows them or one
// opened afresh.
TEST_F(Labels, KerningDoesNotDependOnThePairsMeasuredBefore) {
    Font& font = *FindAsset("font")->As<Font>();
    Typeface& shared = *font.Find(U'A').face;
    constexpr std::pair<char32_t, char32_t> kPairs[] = {{U'A', U'V'}, {U'T', U'o'}, {U'V', U'A'}, {U'f', U'f'}};
    for (const auto [left, right] : kPairs) {
        shared.Kerning(left, U'W');
        shared.Kerning(U'W', right);
        const int64_t before = Typeface::PairsMeasured();
        const float known = shared.Kerning(left, right);
        shared.Kerning(left, right);
        EXPECT_EQ(Typeface::PairsMeasured(), before + 1);
        Typeface fresh(*font.faces[0].file);
        EXPECT_EQ(fresh.Kerning(left, right), known) << ToUtf8(std::u32string{left, right});
    }
    EXPECT_LT(shared.Kerning(U'A', U'V'), 0);
}

TEST_F(Labels, ABitmapFontScalesItsSpritesAndSkipsWhatItLacks) {
    Label& label = Make(R"("text": "1?+", "fontSize": 20, "pivot": "BottomLeft")");
    BitmapFont& font = GameObject::Create("Font").AddComponent<BitmapFont>();
    font.atlas = FindAsset("atlas")->As<Atlas>();
    font.prefix = "run";
    font.glyphs = {{"+", "3"}};
    font.size = 10;
    label.SetBitmapFont(&font);
    EXPECT_THAT(DrawnQuads(), testing::ElementsAre(Quad{0, 0, 20, 20}, Quad{20, 0, 48, 20}));
}

TEST_F(Labels, TheTypewriterRevealsEachNewText) {
    Label& label = Make(R"("text": "")");
    Typewriter& typewriter = Node("L").AddComponent<Typewriter>();
    typewriter.charactersPerSecond = 10;
    label.SetText("一二三四五");
    EXPECT_TRUE(typewriter.IsTyping());
    RunSeconds(0.23f);
    EXPECT_EQ(DrawnQuads().size(), 2u);
    typewriter.Finish();
    EXPECT_EQ(DrawnQuads().size(), 5u);
    typewriter.Restart();
    RunSeconds(0.6f);
    EXPECT_FALSE(typewriter.IsTyping());
}

}  // namespace
}  // namespace veldrane::test
