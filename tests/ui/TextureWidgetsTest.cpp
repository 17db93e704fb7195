/*
 * Checks widgets that fetch their own picture, from the game's assets or from a file, and the
 * materials and shaders that they draw with. Most tests build one widget, let loading and frames
 * proceed, and then compare its state, its drawn region or a screenshot. Size is known before the
 * picture is loaded, so the checks made before any frame and those made after are different cases.
 * The white test picture is tinted red where a screenshot has to tell it from nothing.
 */
#include "assets/pools/AssetPool_Texture.h"
#include "config/MBLocalization.h"
#include "platform/core/Files.h"
#include "platform/render/Material.h"
#include "ui/UiScene.h"
#include "ui/textures/WdgtHttpTexture.h"
#include "ui/textures/WdgtLazyTexture.h"
#include "ui/textures/WdgtShaderMgr.h"

namespace veldrane::test {
namespace {

class TextureWidgetsTest : public UiScene {
protected:
    // The text in fields completes the widget's own settings, whereas others adds further
    // components beside it and must begin with a comma.
    WdgtLazyTexture& BuildLazy(std::string_view fields, std::string_view others = "") {
        Build(fmt::format(
            R"({{"name": "P", "components": {{"WdgtLazyTexture": {{"width": 100, "height": 100, {}}} {}}}}})", fields,
            others));
        return Get<WdgtLazyTexture>("P");
    }
};

TEST_F(TextureWidgetsTest, KnowsItsPicturesSizeAtOnceAndLeavesTheOddPixelEmpty) {
    WdgtLazyTexture& widget = BuildLazy(R"("mUri": "wide")");
    EXPECT_EQ(widget.GetState(), WdgtLazyTexture::State::Dirty);
    widget.SetFileUri("odd");
    widget.MakePixelPerfect();
    EXPECT_THAT(Vec2(widget.Width(), widget.Height()), IsAt(34, 20));

    widget.SetSize(66, 20);
    // Of the 66 units the picture takes 64 and leaves two empty on the right, from 31 to 33.
    // Flipping moves that gap to the left.
    EXPECT_EQ(widget.DrawingDimensions(), Vec4(-33, -10, 31, 10));
    widget.SetFlip(Flip::Both);
    EXPECT_EQ(widget.DrawingDimensions(), Vec4(-31, -10, 33, 10));
}

// Also in a widget that was drawn before the player chose another language, as a pooled one is.
TEST_F(TextureWidgetsTest, ThePlayersLanguageMayHaveAPictureOfItsOwn) {
    mContent.Texture("l10n-stable/zh_cn/file/wide", 40, 20);
    StartContent();
    Files::MakeFolder(Application::persistentDataPath + "/cfg");
    // Init picks up the language from this file, so the file has to be written first.
    Files::Replace(Application::persistentDataPath + "/cfg/l10n.db", "zh_cn");
    MBLocalization::Init();
    WdgtLazyTexture& widget = BuildLazy(R"("mUri": "wide")");
    EXPECT_EQ(widget.GetTexture()->Width(), 40);

    MBLocalization::RetryLoad("en_us");
    // Hiding and showing the widget makes it look its picture up again, which brings back the
    // common one with a width of 100.
    widget.GetGameObject().SetActive(false);
    widget.GetGameObject().SetActive(true);
    RunFrames();
    EXPECT_EQ(widget.GetTexture()->Width(), 100);
}

// Regions are fractions of the widget. A picture of 100 by 50 fills the middle half of a square,
// from 0.25 to 0.75. At 400 by 100 it is 200 wide, again half. The square white one is then 100
// wide, a quarter, from 0.375 to 0.625.
TEST_F(TextureWidgetsTest, AFixedAspectFollowsTheSizeAndThePicture) {
    WdgtLazyTexture& widget = BuildLazy(R"("mUri": "wide", "mFixedAspect": true)");
    RunFrames(3);
    EXPECT_EQ(widget.DrawRegion(), Vec4(0, 0.25f, 1, 0.75f));
    widget.SetSize(400, 100);
    RunFrames(2);
    EXPECT_EQ(widget.DrawRegion(), Vec4(0.25f, 0, 0.75f, 1));
    widget.SetFileUri("white");
    RunFrames(2);
    EXPECT_EQ(widget.DrawRegion(), Vec4(0.375f, 0, 0.625f, 1));
}

TEST_F(TextureWidgetsTest, AnAsynchronousPictureArrivesLaterAndAMissingOneLeavesTheWidgetEmpty) {
    WdgtLazyTexture& widget = BuildLazy(R"("mUri": "wide", "mAsync": true, "color": "#ff0000")");
    EXPECT_EQ(widget.GetTexture(), nullptr);
    EXPECT_EQ(widget.GetState(), WdgtLazyTexture::State::Async);
    FinishLoading();
    RunFrames(2);
    EXPECT_THAT(ColorAt(Screenshot("lazy-async"), 0, 0), LooksLike(kRed));

    widget.SetFileUri("nowhere");
    FinishLoading();
    RunFrames(2);
    // A missing picture also ends in Done and not in a failed state; only the empty screen and the
    // logged errors tell.
    EXPECT_EQ(widget.GetState(), WdgtLazyTexture::State::Done);
    EXPECT_THAT(ColorAt(Screenshot("lazy-missing"), 0, 0), LooksLike(kNothing));
    mLog.TakeErrors();
}

// Clearing the pool and unloading unused assets must not take away a picture that a live widget
// still shows.
TEST_F(TextureWidgetsTest, APictureOnScreenOutlivesAClearedPool) {
    BuildLazy(R"("mUri": "wide", "color": "#ff0000")");
    RunFrames(3);
    AssetPoolManager::Clear();
    Assets::UnloadUnused();
    RunFrames(2);
    EXPECT_THAT(ColorAt(Screenshot("lazy-reloaded"), 0, 0), LooksLike(kRed));
}

TEST_F(TextureWidgetsTest, OnePassServesEveryFileAndABadOneStopsNothing) {
    const std::string folder = Application::persistentDataPath;
    const std::string png = Image(8, 8, kGreen).EncodePng();
    Files::Replace(folder + "/good.png", png);
    Files::Replace(folder + "/cut.png", png.substr(0, png.size() / 2));
    Build(R"({"name": "Photos"})");
    const auto add = [this](const std::string& uri) -> WdgtHttpTexture& {
        auto& widget = GameObject::Create("Photo", &Node("Photos")).AddComponent<WdgtHttpTexture>();
        widget.SetHttpUri(uri);
        return widget;
    };
    // Destroyed before a frame has run, so the pass meets a request whose widget is gone.
    DestroyNow(&add(folder + "/good.png").GetGameObject());
    WdgtHttpTexture& damaged = add(folder + "/cut.png");
    const WdgtHttpTexture& remote = add("HTTP://x");
    const WdgtHttpTexture& missing = add(folder + "/none.png");
    WdgtHttpTexture& good = add(folder + "/good.png");
    RunFrames(2);

    using enum WdgtHttpTexture::State;
    // The damaged file is queued ahead of the good one, so Done for the last shows that the pass
    // went on after the failure.
    EXPECT_THAT((std::array{damaged.GetState(), remote.GetState(), missing.GetState(), good.GetState()}),
                ElementsAre(Faild, Async, Async, Done));
    EXPECT_THAT(ColorAt(Screenshot("file-picture"), 0, 0), LooksLike(kGreen));
    good.SetHttpUri("");
    RunFrames();
    EXPECT_THAT(ColorAt(Screenshot("file-cleared"), 0, 0), LooksLike(kNothing));

    Files::Replace(folder + "/cut.png", png);
    // The path is unchanged; Retry makes the widget read the file again, which is whole by now.
    damaged.Retry();
    RunFrames(2);
    EXPECT_EQ(damaged.GetState(), Done);
}

TEST_F(TextureWidgetsTest, TheLightSweepsPausesAndComesBackAfterTheObjectWasHidden) {
    mContent.Embedded("dark", ".png", Image(4, 4, {40, 40, 40}).EncodePng());
    WdgtLazyTexture& widget = BuildLazy(R"("mUri": "dark")", R"(, "WdgtFlowTexture": {})");
    // Held by reference throughout, so the widget must keep the same material while it is hidden
    // and shown.
    const Material& material = *widget.GetMaterial();
    RunFrames(30);
    // The light moves on by 0.008 a frame: 30 * 0.008 = 0.24.
    EXPECT_NEAR(material.GetFloat("_FlowLightOffset"), 0.24f, 1e-4f);
    RunFrames(32);
    EXPECT_EQ(material.GetFloat("_IsOpenFlowLight"), 1);
    RunFrames();
    EXPECT_EQ(material.GetFloat("_IsOpenFlowLight"), 0);

    widget.GetGameObject().SetActive(false);
    RunSeconds(1);
    widget.GetGameObject().SetActive(true);
    // Time spent hidden does not count towards the pause: 1 + 1.9 seconds after hiding the light
    // is still off, although 1.9 + 0.6 = 2.5 shown seconds bring it back.
    RunSeconds(1.9f);
    EXPECT_EQ(material.GetFloat("_IsOpenFlowLight"), 0);
    RunSeconds(0.6f);
    EXPECT_EQ(material.GetFloat("_IsOpenFlowLight"), 1);
    const Image screen = Screenshot("light-sweep");
    EXPECT_GT(ColorAt(screen, 0, 0).r, 100);
    EXPECT_THAT(ColorAt(screen, 40, 0), LooksLike({40, 40, 40}));
}

// The asset deliberately holds a different program, so the resulting kind tells which source was
// used. The name ending in 2 has no such asset and gets the built-in shader. A full asset path is
// accepted only when the second argument is true.
TEST_F(TextureWidgetsTest, AShippedShaderComesBeforeTheBuiltInOne) {
    mContent.Asset("gl-shader/Wdgt/GrayShader", R"({"type": "Shader", "program": "Unlit/BrightShader"})");
    StartContent();
    EXPECT_EQ(WdgtShaderMgr::Load("Unlit/GrayShader", false)->Kind(), ShaderKind::Bright);
    EXPECT_EQ(WdgtShaderMgr::Load("Hidden/Unlit/GrayShader 2", false)->Kind(), ShaderKind::Gray);
    EXPECT_NE(WdgtShaderMgr::Load("Unlit/Transparent Colored (Packed) (TextureClip)", false), nullptr);
    EXPECT_EQ(WdgtShaderMgr::Load("gl-shader/Wdgt/GrayShader", false), nullptr);
    EXPECT_NE(WdgtShaderMgr::Load("gl-shader/Wdgt/GrayShader", true), nullptr);
}

}  // namespace
}  // namespace veldrane::test
