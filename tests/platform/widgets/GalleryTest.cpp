// Draws every widget, in three languages. Set VELDRANE_SCREENSHOTS to a folder to look at the picture.
#include "WidgetScene.h"
#include "support/Screen.h"

namespace veldrane::test {
namespace {

// A bare list of siblings without outer brackets, as the comma-joined areas of other widget tests
// are. Names such as "./Fill" refer to a widget's own child. The test below samples pixels of
// Back, Progress, Radial and the nested panels, so a change to their positions, sizes, colours or
// fill amounts needs new sample points or colours there.
constexpr std::string_view kGallery = R"json(
{"name": "Back", "components": {"SpriteWidget": {"atlas": "atlas", "sprite": "box", "width": 720, "height": 1280,
    "color": "#3a7bd5", "depth": -1}}},
{"name": "Title", "position": [0, 580], "components": {"Label": {"font": "font", "text": "Wavy AVATAR 泡泡 バブル",
    "fontSize": 52, "outline": 4, "outlineColor": "#402060", "shadow": [0, -4], "color": "#ffe060"}}},
{"name": "English", "position": [-345, 520], "components": {"Label": {"font": "font", "width": 220, "fontSize": 24,
    "pivot": "TopLeft", "text": "Match three bubbles of one colour to pop them, and jiggly look-alikes drop!"}}},
{"name": "Chinese", "position": [0, 520], "components": {"Label": {"font": "font", "width": 220, "fontSize": 24,
    "pivot": "Top", "text": "三个同色泡泡连在一起，就会爆开。得到“1200”分即可过关！"}}},
{"name": "Japanese", "position": [345, 520], "components": {"Label": {"font": "font", "width": 220, "fontSize": 24,
    "pivot": "TopRight", "text": "同じ色のバブルを三つそろえて、ぜんぶ消しましょう。「スタート」をタップ！"}}},
{"name": "Button", "position": [-180, 290], "components": {"Button": {}, "SpriteWidget": {"atlas": "atlas",
    "sprite": "round", "type": "Sliced", "width": 300, "height": 90, "color": "#50c040"}}, "children": [
    {"name": "Text", "components": {"Label": {"font": "font", "text": "PLAY 开始", "fontSize": 44, "outline": 2.5}}}]},
{"name": "Field", "position": [180, 290], "components": {"InputField": {"label": "./Text", "defaultText": "Your name"},
    "SpriteWidget": {"atlas": "atlas", "sprite": "round", "type": "Sliced", "width": 300, "height": 60}}, "children": [
    {"name": "Text", "components": {"Label": {"font": "font", "width": 270, "height": 50, "color": "#000000"}}}]},
{"name": "Shrunk", "position": [0, 190], "components": {"Label": {"font": "font", "width": 680, "height": 40,
    "fontSize": 40, "maxLines": 1, "text": "This line is far too long for its rectangle, so it shrinks until it fits"}}},
{"name": "Slider", "position": [-120, 100], "components": {"Slider": {"foreground": "./Fill", "thumb": "./Thumb",
    "value": 0.6}, "SpriteWidget": {"atlas": "atlas", "sprite": "round", "type": "Sliced", "width": 400, "height": 36,
    "color": "#203050"}}, "children": [
    {"name": "Fill", "components": {"SpriteWidget": {"atlas": "atlas", "sprite": "round", "type": "Sliced",
        "width": 392, "height": 28, "depth": 1, "color": "#ffb020"}}},
    {"name": "Thumb", "components": {"SpriteWidget": {"atlas": "atlas", "sprite": "round", "width": 52, "depth": 2}}}]},
{"name": "Toggle", "position": [220, 100], "components": {"Toggle": {"activeWidget": "./Mark", "value": true},
    "SpriteWidget": {"atlas": "atlas", "sprite": "round", "width": 56}}, "children": [
    {"name": "Mark", "components": {"SpriteWidget": {"atlas": "atlas", "sprite": "round", "color": "#50c040"}}}]},
{"name": "Radial", "position": [-260, -40], "components": {"SpriteWidget": {"atlas": "atlas", "sprite": "round",
    "width": 120, "type": "Filled", "fillDirection": "Radial", "fillAmount": 0.7}}},
{"name": "Tiled", "position": [-40, -40], "components": {"SpriteWidget": {"atlas": "atlas", "sprite": "round",
    "width": 200, "height": 110, "type": "Tiled", "color": "#ff80a0"}}},
{"name": "Texture", "position": [220, -40], "components": {"TextureWidget": {"texture": "texture", "width": 120}}},
{"name": "Progress", "position": [0, -450], "components": {"ProgressBar": {"foreground": "./Fill", "value": 0.3,
    "direction": "RightToLeft"}, "SpriteWidget": {"atlas": "atlas", "sprite": "round", "type": "Sliced", "width": 400,
    "height": 36, "color": "#203050"}}, "children": [
    {"name": "Fill", "components": {"SpriteWidget": {"atlas": "atlas", "sprite": "round", "type": "Sliced",
        "width": 392, "height": 28, "depth": 1, "color": "#50c040"}}}]},
{"name": "Outer", "position": [0, -260], "components": {"Panel": {"depth": 1, "clipping": "Soft",
    "clipRegion": [0, 0, 400, 600], "clipSoftness": [40, 0]}}, "children": [
    {"name": "Inner", "components": {"Panel": {"depth": 2, "clipping": "Soft", "clipRegion": [0, 0, 700, 160]}},
     "children": [
        {"name": "Sheet", "components": {"SpriteWidget": {"atlas": "atlas", "sprite": "box", "width": 700,
            "height": 400, "color": "#000000"}}},
        {"name": "Text", "components": {"Label": {"font": "font", "fontSize": 56,
            "text": "Clipped by two panels\n两层面板裁剪这段文字\n二つのパネルで切り抜く"}}}]}]})json";

using Gallery = WidgetScene;

TEST_F(Gallery, DrawsWithNestedSoftClipsAndARadialFill) {
    Build(kGallery);
    // Taken first, while the scene is complete, so that the picture still shows the text inside
    // the panels.
    const Image picture = Screenshot("widgets-gallery");
    // Turns a position as the template gives it, counted from the middle of the 720 by 1280
    // screen, into a pixel.
    const auto at = [&picture](int x, int y) { return picture.Pixel(360 + x, 640 + y); };
    // The colour of Back, #3a7bd5, which shows wherever a widget is clipped or not filled.
    const Color32 back{58, 123, 213};

    // The label lies over the black sheet, and its glyphs could cover the sampled points.
    Node("Outer/Inner/Text").SetActive(false);
    // The change appears in a capture only after another frame has been drawn.
    RunFrames();
    const Image clipped = Graphics::Capture();
    // Counts from the middle of the panels, which sit 260 below that of the screen: 640 - 260 =
    // 380.
    const auto inPanel = [&clipped](int x, int y) { return clipped.Pixel(360 + x, 380 + y); };
    EXPECT_THAT(inPanel(0, 0), LooksLike({0, 0, 0}));
    // Outer's clip region ends at 200 and softens over the last 40, so 20 inside the edge the
    // black sheet is at half strength. Half of 58, 123 and 213 is about 29, 62 and 107.
    EXPECT_THAT(inPanel(180, 0), LooksLike({29, 62, 107}, 5));
    // Inner alone would let the sheet show out to 350 at the sides, so this cut comes from Outer.
    EXPECT_THAT(inPanel(205, 0), LooksLike(back));
    // Here it is the other way round: Outer reaches 300 up, while Inner's height of 160 stops at
    // 80. A panel thus has to respect its own region and that of its parent.
    EXPECT_THAT(inPanel(0, 85), LooksLike(back));

    // The fill is 392 wide and runs from the right, so 0.3 of it covers about 78 to 196. The
    // sample at 150 shows the green fill, and the one at 0 shows the track.
    EXPECT_THAT(at(150, -450), LooksLike({80, 192, 64}));
    EXPECT_THAT(at(0, -450), LooksLike({32, 48, 80}));
    // The disc's centre is at -260, -40, so this point lies up and to the right of it and the next
    // one up and to the left. Going clockwise from the top, a fill of 0.7 ends at 252 degrees: 45
    // is filled, while 315 falls in the gap.
    EXPECT_THAT(at(-240, -20), LooksLike({255, 255, 255}));
    EXPECT_THAT(at(-280, -20), LooksLike(back));
}

}  // namespace
}  // namespace veldrane::test
