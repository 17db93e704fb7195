/*
 * Checks the Lua classes for labels, sprites, textures, toggles, sliders, input fields and drag
 * items. The fixture builds one node per case and stores its component in a Lua global; the tests
 * then call methods or properties from scripts and look at the result in Lua or on the C++ widget.
 * Properties go through accessor functions in the class metatable, which the scripts also fetch
 * directly to call them with a self that normal indexing would not allow. Much of the rest
 * concerns how loosely typed arguments are converted, limited or replaced by defaults.
 */
#include "luaapi/frames/LuaUiScene.h"
#include "platform/core/Files.h"
#include "platform/render/Atlas.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/text/BitmapFont.h"
#include "platform/widgets/text/Font.h"
#include "platform/widgets/text/Label.h"
#include "platform/widgets/text/Typewriter.h"
#include "support/LogCapture.h"
#include "ui/dragdrop/DragDropItem.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane::test {
namespace {

// The values are chosen for the tests: spacings 4 and 5 differ from the default 0, the sprite
// starts with the aspect Width so that a change to Free is visible, and the two toggles differ in
// their mark, one a sprite and the other a label.
constexpr std::string_view kGallery = R"(
    {"name": "Text", "components": {"Label": {"text": "hello", "spacingX": 4, "spacingY": 5}, "Typewriter": {}}},
    {"name": "Sprite", "components": {"SpriteWidget": {"aspect": "Width", "width": 10, "height": 10}}},
    {"name": "Lazy", "components": {"WdgtLazyTexture": {"mUri": "white", "width": 10, "height": 10}}},
    {"name": "Http", "components": {"WdgtHttpTexture": {}}},
    {"name": "Toggle", "components": {"Toggle": {"activeWidget": "./Mark"}},
     "children": [{"name": "Mark", "components": {"SpriteWidget": {}}}]},
    {"name": "Plain", "components": {"Toggle": {"activeWidget": "./Mark"}},
     "children": [{"name": "Mark", "components": {"Label": {}}}]},
    {"name": "Bar", "position": [0, -300], "components": {"Widget": {"resizeCollider": true},
     "Slider": {"foreground": "Bar", "value": 0}}},
    {"name": "Input", "components": {"InputField": {"label": "./Text"}},
     "children": [{"name": "Text", "components": {"Label": {}}}]},
    {"name": "Item", "components": {"Widget": {"resizeCollider": true}, "DragDropItem": {}, "WdgtJellyButton": {}}},
    {"name": "Font", "components": {"BitmapFont": {}}})";

class WidgetClassesTest : public LuaUiScene {
protected:
    // The globals hold components, not game objects; `font` alone is a game object, from which the
    // binding has to find the BitmapFont itself.
    WidgetClassesTest() {
        Build(kGallery);
        lua.Run(R"(
            local function get(path, type) return test.Get("UI/" .. path, type) end
            text = get("Text", "Label")  sprite = get("Sprite", "SpriteWidget")  lazy = get("Lazy", "WdgtLazyTexture")
            http = get("Http", "WdgtHttpTexture")  toggle = get("Toggle", "Toggle")  plain = get("Plain", "Toggle")
            bar = get("Bar", "Slider")  input = get("Input", "InputField")  item = get("Item", "DragDropItem")
            font = test.Find("UI/Font"))");
    }

    // Runs each chunk and compares what it gives.
    void ExpectResults(std::span<const std::pair<const char*, const char*>> cases) {
        // The chunks run in order in one Lua state, so a row may see what an earlier one changed.
        for (const auto& [chunk, expected] : cases) EXPECT_EQ(lua.Eval(chunk), expected) << chunk;
    }
};

TEST_F(WidgetClassesTest, TheClassTablesReachTheirWidgets) {
    // A toggle whose mark is a label has no checked texture and answers nil. An accessor taken
    // from the metatable gets self first, and a setter of the usual form gets the property name
    // before the value. The messages are compared exactly, since they vary in wording and
    // punctuation from one class to another, and StayWhenRelease even reports itself under another
    // name.
    const std::pair<const char*, const char*> kCases[] = {
        {"text.text, input.text, toggle:GetChecked(), bar.value", "hello, , false, 0"},
        {"toggle:GetCheckedTexture() == toggle.gameObject, plain:GetCheckedTexture()", "false, nil"},
        {"input:GetTextField() == test.Get('UI/Input/Text', 'Label'), text:GetIsTypingEffect()", "true, true"},
        {"lazy.GetClassType() == WdgtLazyTexture.GetClassType(), rawget(getmetatable(FontString), 'GetClassType')",
         "true, nil"},
        // Misused, each says so in its own words.
        {"FontString.text", "error: Unknown member name text"},
        {"accessor(FontString, 'text', 2)(7, 'x')", "error: Attempt to index text on a nil value"},
        {"accessor(InputField, 'text', 1)(7)", "error: invalid arguments to method: InputField.text"},
        {"text:SetTextHeight()", R"(error: Usage: SetTextHeight("fontHeight"))"},
        {"text:SetTextColor(1)", "error: invalid arguments to method: FontString:SetTextColor"},
        {"text:SetTextSpace(nil)", "error: invalid arguments to method: FontString:SetTextSpace"},
        {"sprite.SetTexture(7, 'a')", "error: invalid arguments to method TextureGraphic:SetTexture"},
        {"lazy:SetTexture()", "error: invalid arguments to method: WdgtLazyTexture:SetTexture"},
        {"http:SetHttpTexture({})", "error: invalid arguments to method: WdgtHttpTexture:SetHttpTexture"},
        {"toggle:GetChecked(1)", "error: Usage: GetChecked()"},
        {"toggle.SetChecked(nil, true)", "error: invalid arguments to method: CheckButton:SetChecked"},
        {"input:Disable(1)", R"(error: Usage: Disable("void"))"},
        {"accessor(Slider, 'value', 2)({}, 1)", "error: invalid arguments to method: Slider.value"},
        {"accessor(Slider, 'OnValueChanged', 2)(bar, bar, 5)", "error: Converter : bad function"},
        {"accessor(DragDropItem, 'Staying', 1)(nil)", "error: invalid arguments to method: DragDropItem.Staying"},
        {"accessor(DragDropItem, 'StayWhenRelease', 2)(7, 7, true)",
         "error: invalid arguments to method: DragDropItem.backWhenRelease"},
        {"text:SetVisible(1)", "error: invalid arguments to method: Component:SetVisible"},
        {"text:SetVisible()", "error: Usage: SetVisible(bool)"},
        {"lazy:SetDrawAlpha(0.5, 1)", "error: Usage: SetDrawAlpha(bool)"},
        {"sprite.SetBaseOnWidth(nil, 4)", "error: invalid arguments to method: Component:SetBaseOnWidth"},
        // A self that is no engine object, for the functions not met above.
        {"sprite.SetBaseOnHeight(nil, 4)", "error: invalid arguments to method: Component:SetBaseOnHeight"},
        {"lazy.SetDrawAlpha(nil, 1)", "error: invalid arguments to method: Component:SetDrawAlpha"},
        {"text.SetTextHeight('x', 2)", "error: invalid arguments to method: FontString:SetTextHeight"},
        {"text.SetBitmapFont(2, font)", "error: invalid arguments to method: FontString:SetBitmapFont"},
        {"input.Enable(nil)", "error: invalid arguments to method: InputField:Enable"},
        {"input.Disable(nil)", "error: invalid arguments to method: InputField:Disable"},
        {"toggle.Enable(nil)", "error: invalid arguments to method: CheckButton:Enable"},
        {"toggle.GetChecked(nil)", "error: invalid arguments to method: CheckButton:GetChecked"},
        {"toggle.GetCheckedTexture(nil)", "error: invalid arguments to method: CheckButton:GetCheckedTexture"},
        {"accessor(Slider, 'OnValueChanged', 2)(nil, nil, print)",
         "error: invalid arguments to method: Slider.OnValueChanged"},
        {"lazy.SetTextureColor(nil, {r = 1, g = 1, b = 1, a = 1})",
         "error: invalid arguments to method: WdgtLazyTexture:SetTextureColor"},
        {"item.RecycleStation(nil)", "error: invalid arguments to method: DragDropItem.RecycleStation"},
        {"item.SnapToStation(nil, {x = 0, y = 0, z = 0})",
         "error: invalid arguments to method: DragDropItem.SnapToStation"},
        {"accessor(DragDropItem, 'StayDragFree', 1)(nil)",
         "error: invalid arguments to method: DragDropItem.StayDragFree"},
    };
    ExpectResults(kCases);
}

TEST_F(WidgetClassesTest, OptionalArgumentsOfTheWrongKindTakeTheirDefaults) {
    const Label& label = Get<Label>("Text");
    // Spacings left out keep the label's own 4 and 5; the height 20.9 is cut to 20.
    lua.Run("text:SetBitmapFont(font) text:SetTextHeight(20.9)");
    EXPECT_EQ(label.GetBitmapFont(), &Get<BitmapFont>("Font"));
    EXPECT_EQ(std::tuple(label.FontSize(), label.SpacingX(), label.SpacingY()), std::tuple(20, 4, 5));
    // A string that holds a number is accepted as that number.
    lua.Run("text:SetBitmapFont(font, 1, '2')");
    EXPECT_EQ(std::tuple(label.SpacingX(), label.SpacingY()), std::tuple(1, 2));

    // This font is built in code, not loaded as an asset file, so the test adds the face and then
    // calls OnLoaded itself before a script uses it.
    AssetRef<Font> font = MakeAsset<Font>();
    font->faces.push_back(
        {MakeAsset<TextAsset>(Files::Read("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"))});
    font->OnLoaded();
    lua.Set("scalable", font.Get());
    lua.Run("text:SetTextSpace(scalable)");
    // Unlike SetBitmapFont above, SetTextSpace does not keep spacings that were left out: both
    // become 0, and the bitmap font is dropped.
    EXPECT_EQ(std::tuple(label.GetBitmapFont(), label.SpacingX(), label.SpacingY()), std::tuple(nullptr, 0, 0));

    // Only the boolean true makes the sprite pixel-perfect; any true value does so for the lazy texture.
    lua.Run("sprite:SetTexture('star', 1) lazy:SetTexture('wide', 1)");
    // The number 1 is true in Lua but is not the boolean, so the sprite takes the new name and
    // keeps its aspect.
    EXPECT_EQ(Get<SpriteWidget>("Sprite").GetAspectSource(), AspectSource::Width);
    EXPECT_EQ(Get<SpriteWidget>("Sprite").SpriteName(), "star");
    const WdgtLazyTexture& widget = Get<WdgtLazyTexture>("Lazy");
    // The lazy texture accepts 1 and takes the picture's own size, 100 by 50.
    EXPECT_EQ(std::tuple(widget.GetAspectSource(), widget.Width(), widget.Height()),
              std::tuple(AspectSource::Free, 100, 50));
    lua.Run("sprite:SetTexture('star', true)");
    EXPECT_EQ(Get<SpriteWidget>("Sprite").GetAspectSource(), AspectSource::Free);

    // The picture is twice as wide as high, so a height of 25 gives a width of 50. Flip values are
    // limited to the known range, 7 to Both and -2 to None, and the depth 9.5 is cut to 9.
    lua.Run("lazy:SetBaseOnHeight(25) lazy:SetDrawFlip(7) sprite:SetDrawFlip(-2) lazy:SetDrawDepth(9.5)");
    EXPECT_EQ(std::tuple(widget.Width(), widget.Height(), widget.GetFlip()), std::tuple(50, 25, Flip::Both));
    EXPECT_EQ(std::tuple(Get<SpriteWidget>("Sprite").GetFlip(), widget.Depth()), std::tuple(Flip::None, 9));
    // The optional second argument must name something that can be found; otherwise the exception
    // is trapped.
    EXPECT_THAT(lua.Eval("lazy:SetDrawDepth(9, 'nobody')"), testing::StartsWith("error: [SafeCall] : exception \n"));

    // Whole pixels are out of reach of a widget so far out.
    Node("Lazy").SetLocalPosition({0, 1e20f, 0});
    EXPECT_THAT(lua.Eval("lazy:SetBaseOnWidth(5)"), testing::StartsWith("error: [SafeCall] : exception \n"));
    // The width stays 50, so the failed call did not apply the new size.
    EXPECT_EQ(widget.Width(), 50);
}

TEST_F(WidgetClassesTest, ALazyTextureTakesItsColourFillAndGrey) {
    WdgtLazyTexture& widget = Get<WdgtLazyTexture>("Lazy");
    // The fill amount is limited to 1, and the number 1 switches grey on as true would.
    lua.Run("lazy:SetTextureColor({r = 1, g = 0, b = 0, a = 0.5}) lazy:SetFillAmount(2) lazy:SetGrayscale(1)");
    EXPECT_EQ(std::tuple(widget.GetColor(), widget.FillAmount(), widget.GetShader()->Kind()),
              std::tuple(Color{1, 0, 0, 0.5f}, 1.f, ShaderKind::Gray));
    lua.Run("lazy:SetGrayscale(false)");
    EXPECT_NE(widget.GetShader()->Kind(), ShaderKind::Gray);
    EXPECT_EQ(lua.Eval("lazy:SetFillAmount('half')"),
              "error: invalid arguments to method: WdgtLazyTexture:SetFillAmount");
}

TEST_F(WidgetClassesTest, TheTypewriterRestartsFinishesAndTakesARate) {
    const Typewriter& typewriter = Get<Typewriter>("Text");
    lua.Run("text:SetTypingEffect(false)");
    EXPECT_EQ(lua.Eval("text:GetIsTypingEffect()"), "false");
    // Any string is true in Lua, so 'no' starts the typing again.
    lua.Run("text:SetTypingEffect('no')");
    EXPECT_TRUE(typewriter.IsTyping());
    lua.Run("text:SetTypingPerSecond(55.5)");
    // Setting the rate cuts 55.5 to 55 and also ends the typing that was under way.
    EXPECT_EQ(std::tuple(typewriter.IsTyping(), typewriter.charactersPerSecond), std::tuple(false, 55));
    // A sprite has no typewriter: the getter answers false, and the setter does nothing and
    // returns no value, which leaves a single false.
    EXPECT_EQ(lua.Eval("FontString.GetIsTypingEffect(sprite), FontString.SetTypingEffect(sprite)"), "false");
}

TEST_F(WidgetClassesTest, ASliderCallsItsScriptWhileTheFingerMovesItUntilTheFunctionIsCleared) {
    // The handler reads the touch position, so each entry pairs the finger's screen x with the
    // slider's value at the time of the call.
    lua.Run(R"(moves = {}
               bar.OnValueChanged = function() table.insert(moves, Qgui.GetTouchPos().x .. "@" .. bar.value) end)");
    Press(At(0, -300));
    MoveTo(At(25, -300));
    // The bar is centred, so a press in its middle gives 0.5 at screen x 360. Moving 25 of its 100
    // units adds 0.25.
    EXPECT_EQ(lua.Eval("table.concat(moves, ' ')"), "360@0.5 385@0.75");
    // Cleared while the finger is still down: neither the assignment nor the release adds a move,
    // and the release does not overwrite 0.25.
    lua.Run("bar.OnValueChanged = nil bar.value = 0.25");
    Release(At(25, -300));
    EXPECT_EQ(lua.Eval("#moves, bar.value"), "2, 0.25");

    // A function may take its own place while it runs.
    lua.Run(R"(bar.OnValueChanged = function()
                   table.insert(moves, "first")
                   bar.OnValueChanged = function() table.insert(moves, "second") bar.OnValueChanged = nil end
               end
               bar.value = 0.5 bar.value = 0.6 bar.value = 0.7)");
    // The first two entries are the moves from above, so joining starts at 3. The value 0.5 calls
    // the first function, 0.6 the second, which clears itself, and 0.7 finds none.
    EXPECT_EQ(lua.Eval("table.concat(moves, ' ', 3)"), "first second");
}

TEST_F(WidgetClassesTest, ADragItemAndItsButtonAreSwitchedTogether) {
    // The number 1 is taken as true and reads back as a boolean.
    lua.Run("item.interactable = false item.StayDragFree = 1");
    EXPECT_EQ(lua.Eval("item.interactable, item.StayDragFree, item.StayWhenRelease, item.Staying"),
              "false, true, false, false");
    EXPECT_FALSE(Get<DragDropItem>("Item").interactable());
    // The point lacks z and is still accepted.
    lua.Run("item:SnapToStation({x = 1, y = 2}) item:RecycleStation() input:Disable() toggle:Enable()");
    // Zero is true in Lua, so SetChecked(0) checks the toggle.
    EXPECT_EQ(lua.Eval("toggle:SetChecked(0), toggle:GetChecked()"), "nil, true");
}

// A picture that its atlas lacks draws nothing, so the script's author hears of it; an empty name clears on purpose.
TEST_F(WidgetClassesTest, APictureThatTheAtlasLacksIsLoggedWhenAScriptSetsIt) {
    using testing::AllOf;
    using testing::ElementsAre;
    using testing::HasSubstr;
    // The sprite in the gallery has no atlas, so the first name already draws a warning, worded
    // differently from that for a picture missing in an atlas.
    SpriteWidget& sprite = Get<SpriteWidget>("Sprite");
    LogCapture logs;
    lua.Run("sprite:SetTexture('MEDAL')");
    EXPECT_THAT(logs.TakeWarnings(), ElementsAre(HasSubstr(R"(has no atlas to show "MEDAL")")));

    AssetRef<Atlas> atlas =
        MakeAsset<Atlas>(MakeAsset<Texture>(Image(4, 4, kRed)), std::vector<AtlasSprite>{{"MEDAL", 0, 0, 4, 4}});
    atlas->SetName("addons/atlas/UI");
    sprite.SetAtlas(atlas.Get());
    // One warning is expected for three calls: MEDAL is in the atlas and the empty name is
    // accepted silently, so MEDALL alone is reported, together with the path of the sprite.
    lua.Run("sprite:SetTexture('MEDAL') sprite:SetTexture('') sprite:SetTexture('MEDALL')");
    EXPECT_THAT(
        logs.TakeWarnings(),
        ElementsAre(AllOf(HasSubstr(R"(the atlas addons/atlas/UI has no picture "MEDALL")"), HasSubstr("/UI/Sprite"))));
    // The missing name is logged but still stored in the sprite.
    EXPECT_EQ(sprite.SpriteName(), "MEDALL");
}

}  // namespace
}  // namespace veldrane::test
