#include "platform/render/Camera.h"
#include "platform/render/Collider.h"
#include "platform/render/gpu/Batcher.h"
#include "platform/render/gpu/GpuTextures.h"
#include "platform/render/gpu/GraphicsDevice.h"
#include "platform/render/renderers/LineRenderer.h"
#include "platform/render/renderers/OverlayImage.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "support/Engine.h"
#include "support/Screen.h"

#include <SDL_image.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace veldrane::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kNothing{0, 0, 0};

std::vector<DrawItem> gExtraItems;
const DrawSource kExtraItems([](DrawList& list) {
    for (const DrawItem& item : gExtraItems) list.Add(item);
});

// The camera sees one world unit to a pixel, with the origin at the bottom left of a screen of 200 by 200. The atlas
// has four squares of 20 pixels, "red" and "green" above "blue" and "white", and "all" of them together.
class Render : public testing::Test {
protected:
    Render() {
        Screen::SetSize(200, 200);
        camera = Spawn(R"({"position": [100, 100], "components": {"Camera": {"orthographicSize": 100}}})")
                     .GetComponent<Camera>();
        Image image(40, 40, Color32());
        image.Paste(0, 20, Image(20, 20, kRed));
        image.Paste(20, 20, Image(20, 20, kGreen));
        image.Paste(0, 0, Image(20, 20, kBlue));
        texture = Assets::Decode("squares.png", image.EncodePng(), {}).As<Texture>();
        atlas = MakeAsset<Atlas>(texture, std::vector<AtlasSprite>{{"red", 0, 0, 20, 20},
                                                                   {"green", 20, 0, 20, 20},
                                                                   {"blue", 0, 20, 20, 20},
                                                                   {"white", 20, 20, 20, 20},
                                                                   {"all", 0, 0, 40, 40}});
    }

    template <class T>
    T& Add(Vec2 at, std::string_view fields) {
        const std::string json =
            fmt::format(R"({{"position": [{}, {}], "components": {{"{}": {{"atlas": "a", {}}}}}}})", at.x, at.y,
                        TypeOf<T>().Name(), fields);
        return Spawn(json, [this](std::string_view) { return atlas.Get(); }).template RequireComponent<T>();
    }

    SpriteRenderer& AddSprite(Vec2 at, std::string_view name, std::string_view fields = "") {
        return Add<SpriteRenderer>(at, fmt::format(R"("sprite": "{}", "pixelsPerUnit": 1{})", name, fields));
    }

    Ref<Camera> camera;
    AssetRef<Texture> texture;
    AssetRef<Atlas> atlas;
};

TEST_F(Render, SpritesParticlesAndALineShowInOneDrawCallWithoutAllocating) {
    AddSprite({30, 170}, "all");
    AddSprite({80, 170}, "all", R"(, "flipX": true, "color": [1, 1, 1, 0.5])");
    AddSprite({150, 170}, "red");
    AddSprite({150, 170}, "green", R"(, "additive": true)");
    Add<LineRenderer>(
        {}, R"("sprite": "blue", "points": [[10, 100], [100, 100], [190, 120]], "startWidth": 10, "endWidth": 10)");
    Add<ParticleSystem>({20, 40}, R"("sprites": ["green"], "bursts": [{"count": 1}], "size": 16, "speed": 60,
                                    "direction": 0, "spread": 0, "lifetime": 5)");
    RunFrames(60);
    const size_t allocations = AllocationCount();
    RunFrames(1);
    EXPECT_EQ(AllocationCount(), allocations);
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);
    EXPECT_EQ(Graphics::Stats().vertices, 7 * 4);

    const Image shot = Screenshot("renderers");
    const std::tuple<int, int, Color32> expected[] = {
        {20, 180, kRed},  {40, 180, kGreen},   {20, 160, kBlue},  {70, 180, {0, 128, 0}}, {150, 170, {255, 255, 0}},
        {50, 103, kBlue}, {50, 107, kNothing}, {145, 110, kBlue}, {80, 40, kGreen},       {20, 40, kNothing}};
    for (const auto& [x, y, color] : expected) EXPECT_THAT(shot.Pixel(x, y), LooksLike(color)) << x << "," << y;
}

TEST_F(Render, OrderIsSortingLayerThenQueueThenOrderAndTheOverlayComesLast) {
    SpriteRenderer& red = AddSprite({100, 100}, "red", R"(, "sortingOrder": 1)");
    SpriteRenderer& green = AddSprite({100, 100}, "green");
    const auto seen = [] { return Graphics::Capture().Pixel(100, 100); };
    EXPECT_EQ(seen(), kRed);
    green.renderQueue += 1;
    EXPECT_EQ(seen(), kGreen);
    red.sortingLayer = SortingLayer::FruitEffect;
    EXPECT_EQ(seen(), kRed);
    GameObject::Create("Fade").AddComponent<OverlayImage>().color = {0, 0, 0, 0.5f};
    EXPECT_THAT(seen(), LooksLike({127, 0, 0}));
}

// Every part of the order puts numbers below zero below the others, and the lower of two of them below the higher.
TEST_F(Render, EachPartOfTheOrderSortsNumbersBelowZeroFirst) {
    enum Part { Layer, Queue, Order, Depth };
    SpriteRenderer& red = AddSprite({100, 100}, "red");
    SpriteRenderer& green = AddSprite({100, 100}, "green");
    const auto set = [](SpriteRenderer& sprite, Part part, int value) {
        sprite.sortingLayer = part == Layer ? static_cast<SortingLayer>(value) : SortingLayer::Default;
        sprite.renderQueue = part == Queue ? value : kEffectQueue;
        sprite.sortingOrder = part == Order ? value : 0;
        // Nearer draws later; depth grows away from the camera.
        sprite.GetTransform().SetPosition({100, 100, part == Depth ? -value * 0.5f : 0});
    };
    const std::tuple<Part, int, int, Color32> cases[] = {
        {Layer, -1, 0, kGreen}, {Layer, 0, -1, kRed},  {Queue, -5, 4000, kGreen}, {Queue, -5, -6, kRed},
        {Order, -1, 0, kGreen}, {Order, -1, -2, kRed}, {Order, 2, -2, kRed},      {Depth, -1, 1, kGreen},
        {Depth, 1, -1, kRed},   {Depth, -1, -2, kRed},
    };
    for (const auto& [part, redValue, greenValue, shown] : cases) {
        set(red, part, redValue);
        set(green, part, greenValue);
        EXPECT_EQ(Graphics::Capture().Pixel(100, 100), shown) << part << ": " << redValue << ", " << greenValue;
    }
}

TEST_F(Render, WhatTheCameraCannotSeeCostsNoVertices) {
    AddSprite({100, 100}, "red").GetTransform().SetPosition({100, 100, 10.5f});
    AddSprite({100, 211}, "red");
    AddSprite({100, 100}, "red").GetGameObject().SetLayer(3);
    AddSprite({100, 100}, "red").SetEnabled(false);
    AddSprite({100, 100}, "unknown");
    AddSprite({100, 100}, "red").GetTransform().SetPosition({100, 209, 9.5f});
    camera->cullingMask = ~(1 << 3);
    RunFrames();
    EXPECT_EQ(Graphics::Stats().vertices, 4);
}

// A quad that no camera drawing its renderer's layer could show is not filled at all, and its renderer is still
// listed, so that its texture counts as drawn; one that a camera shows by a pixel is filled and drawn.
TEST_F(Render, QuadsThatNoCameraWouldShowAreNotFilledYetTheirTextureCountsAsDrawn) {
    Spawn(R"({"position": [100, 500], "components": {"Camera": {"orthographicSize": 100, "cullingMask": 32,
                                                                "depth": 1}}})");
    const std::tuple<Vec2, int, bool> cases[] = {
        {{100, 100}, 0, true},  {{100, 209}, 0, true},  {{100, 240}, 0, false},
        {{-30, 100}, 0, false}, {{100, 500}, 0, false}, {{100, 500}, 5, true},
    };
    std::vector<std::pair<Renderer*, bool>> renderers;
    for (const auto& [at, layer, filled] : cases) {
        Renderer* const pair[] = {&AddSprite(at, "red"),
                                  &Add<ParticleSystem>(at, R"("sprites": ["red"], "bursts": [{"count": 1}],
                                                              "size": 20, "speed": 0, "lifetime": 100)")};
        for (Renderer* renderer : pair) {
            renderer->GetGameObject().SetLayer(layer);
            renderers.emplace_back(renderer, filled);
        }
    }
    RunFrames();
    EXPECT_EQ(Graphics::Stats().vertices, 6 * 4);

    Batcher batcher;
    batcher.Begin(kBlack, Camera::All());
    for (const auto& [renderer, filled] : renderers) {
        const Vec3 at = renderer->GetTransform().Position();
        const auto item = std::ranges::find(batcher.Items(), renderer->InstanceId(), &DrawItem::tieBreak);
        ASSERT_NE(item, batcher.Items().end()) << at.x << "," << at.y;
        EXPECT_EQ(item->texture, texture.Get());
        EXPECT_EQ(item->vertices.size(), filled ? 4u : 0u) << at.x << "," << at.y;
    }

    for (const auto& [renderer, filled] : renderers) renderer->SetEnabled(!filled);
    RunFrames();
    EXPECT_EQ(Graphics::Stats().vertices, 0);
    EXPECT_TRUE(Graphics::IsTextureDrawn(*texture));
}

TEST_F(Render, ShadersAndSheetCells) {
    const auto withShader = [&](float x, std::string_view sprite, std::string_view shader) -> Material& {
        SpriteRenderer& renderer = AddSprite({x, 100}, sprite);
        renderer.SetSharedMaterial(MakeAsset<Material>(Shader::Find(shader)).Get());
        return *renderer.OwnMaterial();
    };
    withShader(20, "green", "Hidden/Unlit/GrayShader 2");
    withShader(50, "red", Shader::kText).color = {0, 0, 1};
    Material& sheet = withShader(80, "all", Shader::kPlain);
    sheet.SetFloat("_SizeX", 2);
    sheet.SetFloat("_SizeY", 2);
    sheet.SetFloat("_Index", 2);
    // The middle of the band, at the middle of "blue", where u and v are 0.25: 0.25 + 0.4 * 0.25 = 3.4 * offset - 0.35.
    Material& sweep = withShader(110, "blue", Shader::kLightSweep);
    sweep.SetFloat("_IsOpenFlowLight", 1);
    sweep.SetFloat("_FlowLightOffset", 0.7f / 3.4f);
    withShader(140, "white", "Unlit/BrightShader").color = {1, 0, 0};
    withShader(165, "red", "Unlit/Premultiplied Colored");
    withShader(190, "red", "Unlit/Transparent Masked").SetTexture("_Mask", MakeAsset<Texture>(Image(1, 1)).Get());

    const Image shot = Screenshot("shaders");
    EXPECT_THAT(shot.Pixel(20, 100), LooksLike({150, 150, 150}));
    EXPECT_EQ(shot.Pixel(50, 100), kBlue);
    EXPECT_EQ(shot.Pixel(85, 105), kBlue);
    EXPECT_THAT(shot.Pixel(110, 100), LooksLike({153, 153, 255}, 12));
    EXPECT_EQ(shot.Pixel(140, 100), kRed);
    EXPECT_EQ(shot.Pixel(165, 100), kRed);
    EXPECT_EQ(shot.Pixel(190, 100), kNothing);
    EXPECT_EQ(Shader::Find("Unlit/GrayShader 4"), nullptr);
}

TEST_F(Render, NestedClipsFadeAndMask) {
    const Vertex quad[] = {{{0, 0, 0}}, {{0, 200, 0}}, {{200, 200, 0}}, {{200, 0, 0}}};
    Mat4 doubled(1);
    doubled[0].x = 2;
    const AssetRef<Texture> mask = MakeAsset<Texture>(Image(1, 2, Color32()));
    mask->SetFilter(FilterMode::Point);
    const ClipArea clips[] = {{.center = {100, 100}, .size = {100, 100}, .softness = {20, 0}},
                              {.fromWorld = doubled, .center = {120, 100}, .size = {240, 400}},
                              {.center = {100, 100}, .size = {200, 200}, .mask = mask.Get()}};
    gExtraItems = {{.vertices = quad, .clips = clips}};
    EXPECT_EQ(Graphics::Capture().Pixel(100, 80), Color32());
    mask->SetPixel(0, 0, kBlack.WithAlpha(0));

    const Image shot = Screenshot("clips");
    gExtraItems.clear();
    EXPECT_EQ(shot.Pixel(100, 148), Color32());
    EXPECT_THAT(shot.Pixel(59, 120), LooksLike({121, 121, 121}));
    for (const auto& [x, y] : {std::pair(48, 120), {100, 151}, {121, 120}, {100, 80}}) {
        EXPECT_EQ(shot.Pixel(x, y), kNothing) << x << "," << y;
    }
}

// Building one ahead, between frames, leaves it current: the next frame's first batch must not take it for its own.
TEST_F(Render, ProgramsBuiltAheadDrawAsThoseBuiltAtFirstUse) {
    using Clock = ShaderPrograms::Clock;
    GraphicsDevice& device = GraphicsDevice::Get();
    AddSprite({50, 100}, "red");
    EXPECT_EQ(Graphics::Capture().Pixel(50, 100), kRed);
    EXPECT_EQ(device.ProgramCount(), 1);
    device.UseIdleTime(Clock::now());
    EXPECT_EQ(device.ProgramCount(), 1);
    device.UseIdleTime(Clock::now() + std::chrono::minutes(1));
    EXPECT_EQ(device.ProgramCount(), 2);
    EXPECT_EQ(Graphics::Capture().Pixel(50, 100), kRed);

    const Vertex quad[] = {{{0, 0, 0}}, {{0, 200, 0}}, {{200, 200, 0}}, {{200, 0, 0}}};
    const ClipArea clips[] = {{.center = {150, 100}, .size = {40, 40}}};
    gExtraItems = {{.vertices = quad, .clips = clips}};
    const Image shot = Graphics::Capture();
    gExtraItems.clear();
    EXPECT_EQ(shot.Pixel(50, 100), kRed);
    EXPECT_EQ(shot.Pixel(150, 100), Color32(255, 255, 255));
    EXPECT_EQ(shot.Pixel(100, 100), kNothing);
    EXPECT_EQ(shot.Pixel(150, 150), kNothing);
    EXPECT_EQ(device.ProgramCount(), 2);
}

// The first program that a process builds also pays for the driver's own start: a time that long must not keep the next
// out of every idle time that the guess fits in.
TEST_F(Render, AFirstProgramBuiltAheadThatTookLongLeavesTheNextItsChance) {
    using Clock = ShaderPrograms::Clock;
    constexpr auto kIdle = std::chrono::milliseconds(10);
    GraphicsDevice& device = GraphicsDevice::Get();
    ASSERT_EQ(device.ProgramCount(), 0);
    device.UseIdleTime(Clock::now() + kIdle);
    ASSERT_EQ(device.ProgramCount(), 1);
    device.UseIdleTime(Clock::now() + kIdle);
    EXPECT_EQ(device.ProgramCount(), 2);
}

// Sent only where it was changed, it still shows all that was, after an eviction too.
TEST_F(Render, ATextureSentOnlyWhereChangedShowsEveryChange) {
    const AssetRef<Texture> picture = MakeAsset<Texture>(Image(20, 20, Color32()));
    picture->SetFilter(FilterMode::Point);
    picture->SendOnlyChangedRows();
    picture->Paste(0, 0, Image(20, 5, kRed));
    OverlayImage& overlay = GameObject::Create("Picture").AddComponent<OverlayImage>();
    overlay.texture = picture;
    const auto shows = [](Color32 bottom, Color32 top) {
        const Image shot = Graphics::Capture();
        EXPECT_EQ(shot.Pixel(100, 20), bottom);
        EXPECT_EQ(shot.Pixel(100, 180), top);
    };
    shows(kRed, kNothing);
    picture->Paste(0, 15, Image(20, 5, kBlue));
    shows(kRed, kBlue);
    picture->Evict();
    shows(kRed, kBlue);
}

TEST_F(Render, ALineScrollsAnAtlasSpriteWithoutLeavingIt) {
    auto& line =
        Add<LineRenderer>({}, R"("sprite": "all", "points": [[0, 100], [200, 100]], "startWidth": 40, "endWidth": 40)");
    line.SetSharedMaterial(MakeAsset<Material>().Get());
    line.SharedMaterial()->mainTextureOffset.x = 0.5f;
    const Image shot = Graphics::Capture();
    EXPECT_EQ(shot.Pixel(50, 110), kGreen);
    EXPECT_EQ(shot.Pixel(150, 110), kRed);
}

TEST_F(Render, ASnapshotKeepsTransparencyAndSurvivesEncoding) {
    AddSprite({100, 100}, "red", R"(, "color": [1, 1, 1, 0.5])");
    const Image part = Graphics::Snapshot(*camera, true).Crop({100, 100, 30, 30});
    EXPECT_THAT(Image::Decode(part.EncodePng()).Pixel(2, 2), LooksLike({255, 0, 0, 128}));
    EXPECT_EQ(part.Pixel(20, 20), Image::kClear);
    EXPECT_THAT(Image::Decode(Graphics::Snapshot(*camera).EncodeJpeg()).Pixel(100, 100), LooksLike({128, 0, 0}, 6));
    EXPECT_THROW(part.Crop({20, 20, 11, 5}), ClientException);
}

TEST_F(Render, AnUnloadedAtlasComesBackWhenItIsDrawnAgain) {
    SpriteRenderer& sprite = AddSprite({100, 100}, "red");
    RunFrames();
    Graphics::Capture();
    EXPECT_FALSE(atlas->UnloadIfUndrawn());

    const int counter = Graphics::DrawCallCounter();
    RunFrames();
    EXPECT_EQ(Graphics::DrawCallCounter(), counter);
    sprite.SetEnabled(false);
    RunFrames();
    EXPECT_NE(Graphics::DrawCallCounter(), counter);
    EXPECT_TRUE(atlas->UnloadIfUndrawn());
    EXPECT_EQ(atlas->LoadedTexture(), nullptr);

    sprite.SetEnabled(true);
    EXPECT_EQ(Graphics::Capture().Pixel(100, 100), kRed);
    EXPECT_EQ(atlas->LoadedTexture(), texture.Get());
}

TEST_F(Render, EveryRawTextureFormatDrawsItsColour) {
    using enum TextureFormat;
    using namespace std::string_view_literals;
    // The compressed block is the colour (136, 0, 0) with the smallest brightening, 2, on every pixel.
    const std::tuple<TextureFormat, std::string_view, Color32> cases[] = {
        {Alpha8, "\x80"sv, {128, 128, 128}}, {Rgb24, "\0\xff\0"sv, kGreen},
        {Argb32, "\xff\0\0\xff"sv, kBlue},   {Rgb565, "\xe0\x07"sv, kGreen},
        {Rgba4444, "\x0f\xf0"sv, kRed},      {Etc1Rgb, "\x88\0\0\0\0\0\0\0"sv, {138, 2, 2}}};
    OverlayImage& overlay = GameObject::Create("Picture").AddComponent<OverlayImage>();
    for (const auto& [format, bytes, color] : cases) {
        overlay.texture = MakeAsset<Texture>(RawTexture{.width = 1, .height = 1, .format = format, .bytes = bytes});
        EXPECT_THAT(Graphics::Capture().Pixel(9, 9), LooksLike(color, 1)) << static_cast<int>(format);
    }
}

// Sends every texture whose pixels are being made, however long their making takes.
void SendAllPrepared() {
    for (int round = 0; GpuTextures::PendingCount() > 0; ++round) {
        ASSERT_LT(round, 1'000'000) << "the pixels of a texture were never made";
        GpuTextures::SendPrepared();
        std::this_thread::yield();
    }
}

// What a package texture does: its pixels are read only to reach the device, again after each eviction. With a device
// open they are read on a thread of their own as soon as the texture is made, and sent before a frame draws it.
TEST_F(Render, ATextureWithAReaderHoldsNoPixelsAndReadsThemToDraw) {
    using namespace std::string_view_literals;
    std::string pixels(2 * 4, '\0');
    EXPECT_THROW(MakeAsset<Texture>(RawTexture{.width = 2, .height = 2, .bytes = pixels}, [] { return ""; }),
                 ClientException);

    GraphicsDevice::Get();
    SendAllPrepared();
    std::atomic<int> reads = 0;
    pixels = "\xff\0\0\xff"sv;
    const AssetRef<Texture> picture =
        MakeAsset<Texture>(RawTexture{.width = 1, .height = 1, .bytes = pixels}, [&] { return ++reads, pixels; });
    // The first making takes the bytes that came with it, which were checked; only a making after an eviction reads.
    pixels = "\0\0\xff\xff"sv;
    EXPECT_EQ(GpuTextures::PendingCount(), 1);
    SendAllPrepared();
    EXPECT_EQ(reads, 0);
    OverlayImage& overlay = GameObject::Create("Picture").AddComponent<OverlayImage>();
    overlay.texture = picture;
    EXPECT_EQ(Graphics::Capture().Pixel(9, 9), kRed);
    EXPECT_EQ(Graphics::Capture().Pixel(9, 9), kRed);
    EXPECT_EQ(reads, 0);

    pixels = "\0\xff\0\xff"sv;
    picture->Evict();
    EXPECT_EQ(Graphics::Capture().Pixel(9, 9), kGreen);
    EXPECT_EQ(reads, 1);

    // Bytes that no longer fit, or none at all, are a picture that fails to draw, by name.
    test::EngineLogCapture log;
    for (const RawTextureReader& reader : {RawTextureReader([] { return std::string("\xff"); }),
                                           RawTextureReader([]() -> std::string { Fail("closed"); })}) {
        const AssetRef<Texture> broken =
            MakeAsset<Texture>(RawTexture{.width = 1, .height = 1, .bytes = pixels}, reader);
        broken->SetName("art/gone");
        overlay.texture = broken;
        EXPECT_EQ(Graphics::Capture().Pixel(9, 9), kGreen);
        broken->Evict();
        Graphics::Capture();
        EXPECT_THAT(log.Take(), testing::ElementsAre(HasSubstr("art/gone")));
    }
}

// A texture sent in bands over several frames, or not yet at all, is whole in the frame that draws it; one that goes
// away while its pixels are made is never sent.
TEST_F(Render, APreparedTextureIsWholeWhereverItsSendingStands) {
    using namespace std::string_view_literals;
    GraphicsDevice::Get();
    SendAllPrepared();
    // Red rows at the bottom, blue at the top, in bands of 256 KiB: five of them.
    constexpr int kWidth = 512, kHeight = 600;
    std::string pixels;
    for (int row = 0; row < kHeight; ++row) {
        const std::string_view color = row < kHeight / 2 ? "\xff\0\0\xff"sv : "\0\0\xff\xff"sv;
        for (int column = 0; column < kWidth; ++column) pixels += color;
    }
    const RawTexture raw{.width = kWidth, .height = kHeight, .bytes = pixels};
    // By value: the pixel thread may still call it for the texture that goes away at the end, after this test.
    const auto reader = [pixels] { return pixels; };
    OverlayImage& overlay = GameObject::Create("Picture").AddComponent<OverlayImage>();

    GpuTextures::SetUploadBudget(GpuTextures::Budget{0});
    for (const int bandsSent : {0, 1, 3}) {
        const AssetRef<Texture> picture = MakeAsset<Texture>(raw, reader);
        while (bandsSent > 0 && GpuTextures::PendingCount() > 0 && !GpuTextures::IsSending(*picture))
            GpuTextures::SendPrepared();
        for (int band = 1; band < bandsSent; ++band) GpuTextures::SendPrepared();
        EXPECT_EQ(GpuTextures::PendingCount(), 1) << bandsSent;
        overlay.texture = picture;
        const Image shown = Graphics::Capture();
        EXPECT_EQ(shown.Pixel(9, 9), kRed) << bandsSent;
        EXPECT_EQ(shown.Pixel(9, 190), kBlue) << bandsSent;
        EXPECT_EQ(GpuTextures::PendingCount(), 0) << bandsSent;
    }
    GpuTextures::SetUploadBudget(GpuTextures::kPlayBudget);

    DestroyNow(MakeAsset<Texture>(raw, reader).Get());
    EXPECT_EQ(GpuTextures::PendingCount(), 0);
}

// Giving a texture larger than a band its room on the device is one call that no budget divides, so it is the first
// thing a frame sends, never added to what the frame sent before it.
TEST_F(Render, ALargeTexturesRoomIsTheFirstThingAFrameSends) {
    GraphicsDevice::Get();
    SendAllPrepared();
    const auto pixelsOf = [](int width, int height) {
        return std::string(static_cast<size_t>(width) * height * 4, '\x7f');
    };
    const std::string small = pixelsOf(4, 4), large = pixelsOf(512, 600);
    const AssetRef<Texture> first =
        MakeAsset<Texture>(RawTexture{.width = 4, .height = 4, .bytes = small}, [small] { return small; });
    const AssetRef<Texture> second =
        MakeAsset<Texture>(RawTexture{.width = 512, .height = 600, .bytes = large}, [large] { return large; });
    GpuTextures::WaitUntilMade();
    GpuTextures::SetUploadBudget(std::chrono::seconds(10));

    GpuTextures::SendPrepared();
    EXPECT_EQ(GpuTextures::PendingCount(), 1);
    EXPECT_FALSE(GpuTextures::IsSending(*second));
    EXPECT_FALSE(GpuTextures::GaveLargeRoomThisFrame());
    GpuTextures::SendPrepared();
    EXPECT_EQ(GpuTextures::PendingCount(), 0);
    EXPECT_TRUE(GpuTextures::GaveLargeRoomThisFrame());
    GpuTextures::SetUploadBudget(GpuTextures::kPlayBudget);
    RunFrames();
    EXPECT_FALSE(GpuTextures::GaveLargeRoomThisFrame());
}

// While a load keeps rooms, the room on the device of a texture sent in rows that is let go is taken by the next
// texture of its size, which sends all of its rows into it, in place of new room; a room that a texture holds, one of
// another size (of as many bytes), one let go of at a load's end and one let go when no load keeps rooms are not taken.
TEST_F(Render, TheRoomOfATextureLetGoIsTakenByTheNextOfItsSize) {
    GraphicsDevice::Get();
    SendAllPrepared();
    GpuTextures::LetGoKeptRooms();
    GpuTextures::KeepRoomsLetGo();
    GpuTextures::SetUploadBudget(std::chrono::seconds(10));
    OverlayImage& overlay = GameObject::Create("Picture").AddComponent<OverlayImage>();
    // Whether sending it, alone in a frame, gave it new room; then it is drawn whole, in its colour.
    const auto sentInNewRoom = [&](int width, int height, Color32 color) {
        const std::string pixels = Image(width, height, color).EncodePng();
        AssetRef<Texture> picture = MakeAsset<Texture>(pixels);
        RunFrames();
        GpuTextures::WaitUntilMade();
        GpuTextures::SendPrepared();
        const bool newRoom = GpuTextures::GaveLargeRoomThisFrame();
        EXPECT_EQ(GpuTextures::PendingCount(), 0);
        overlay.texture = picture;
        const Image shown = Graphics::Capture();
        EXPECT_EQ(shown.Pixel(9, 9), color) << width << "x" << height;
        EXPECT_EQ(shown.Pixel(190, 190), color) << width << "x" << height;
        return std::pair(newRoom, picture);
    };

    auto [firstNew, first] = sentInNewRoom(512, 600, kRed);
    EXPECT_TRUE(firstNew);
    DestroyNow(first.Get());
    auto [reusedNew, reused] = sentInNewRoom(512, 600, kBlue);
    EXPECT_FALSE(reusedNew) << "the room let go was not taken";
    auto [twinNew, twin] = sentInNewRoom(512, 600, kGreen);
    EXPECT_TRUE(twinNew) << "a room in use was taken";
    overlay.texture = reused;
    EXPECT_EQ(Graphics::Capture().Pixel(9, 9), kBlue);

    DestroyNow(reused.Get());
    EXPECT_TRUE(sentInNewRoom(600, 512, kRed).first);
    GpuTextures::LetGoKeptRooms();
    auto [afterNew, after] = sentInNewRoom(512, 600, kBlue);
    EXPECT_TRUE(afterNew) << "a room let go at the load's end was taken";
    DestroyNow(after.Get());
    EXPECT_TRUE(sentInNewRoom(512, 600, kGreen).first) << "a room let go outside a load was kept";
    GpuTextures::SetUploadBudget(GpuTextures::kPlayBudget);
}

// A kept room with smaller levels is taken only by a texture that makes them again: those left over would change how
// the device samples one without them.
TEST_F(Render, AKeptRoomWithSmallerLevelsIsTakenOnlyByATextureThatMakesThem) {
    GraphicsDevice::Get();
    SendAllPrepared();
    GpuTextures::LetGoKeptRooms();
    GpuTextures::KeepRoomsLetGo();
    GpuTextures::SetUploadBudget(std::chrono::seconds(10));
    // Whether sending one of 512x600, alone in a frame, gave it new room; it is let go after.
    const auto sentInNewRoom = [&](bool mips) {
        // More than every level needs.
        const std::string bytes(static_cast<size_t>(512) * 600 * 4 * 2, '\x7f');
        AssetRef<Texture> picture = MakeAsset<Texture>(
            RawTexture{.width = 512, .height = 600, .mips = mips, .bytes = bytes}, [bytes] { return bytes; });
        RunFrames();
        GpuTextures::WaitUntilMade();
        GpuTextures::SendPrepared();
        EXPECT_EQ(GpuTextures::PendingCount(), 0);
        const bool newRoom = GpuTextures::GaveLargeRoomThisFrame();
        DestroyNow(picture.Get());
        return newRoom;
    };
    EXPECT_TRUE(sentInNewRoom(true));
    EXPECT_TRUE(sentInNewRoom(false)) << "one without smaller levels took a room with them";
    EXPECT_FALSE(sentInNewRoom(true)) << "one with smaller levels took no room let go";
    EXPECT_FALSE(sentInNewRoom(false)) << "one without smaller levels did not take a room without them";
    GpuTextures::LetGoKeptRooms();
    GpuTextures::SetUploadBudget(GpuTextures::kPlayBudget);
}

// A texture drawn before its pixels are made waits for its own making only, not for the textures queued ahead of it.
TEST_F(Render, ATextureDrawnBeforeItsPixelsAreMadeWaitsOnlyForItself) {
    using namespace std::string_view_literals;
    GraphicsDevice::Get();
    SendAllPrepared();
    // Shared with the pixel thread, which may still be reading when the test has failed.
    struct Gate {
        std::mutex lock;
        std::condition_variable opened;
        bool open = false, read = false;
    };
    const auto gate = std::make_shared<Gate>();
    // Held until the gate opens, or for three seconds, as a large texture's reading would be.
    const auto held = [gate] {
        std::unique_lock guard(gate->lock);
        gate->opened.wait_for(guard, std::chrono::seconds(3), [&] { return gate->open; });
        gate->read = true;
        return std::string("\0\0\xff\xff"sv);
    };
    const AssetRef<Texture> ahead =
        MakeAsset<Texture>(RawTexture{.width = 1, .height = 1, .bytes = "\0\0\xff\xff"sv}, held);
    const AssetRef<Texture> drawn = MakeAsset<Texture>(RawTexture{.width = 1, .height = 1, .bytes = "\xff\0\0\xff"sv},
                                                       [] { return std::string("\xff\0\0\xff"sv); });
    OverlayImage& overlay = GameObject::Create("Picture").AddComponent<OverlayImage>();
    overlay.texture = drawn;
    EXPECT_EQ(Graphics::Capture().Pixel(9, 9), kRed);
    {
        const std::lock_guard guard(gate->lock);
        EXPECT_FALSE(gate->read) << "the drawn texture waited for the one ahead of it";
        gate->open = true;
    }
    gate->opened.notify_all();
    SendAllPrepared();
    overlay.texture = ahead;
    EXPECT_EQ(Graphics::Capture().Pixel(9, 9), kBlue);
}

TEST_F(Render, BadPicturesAreRefusedByName) {
    const std::string png = Image(8, 8, kRed).EncodePng();
    std::string flipped = png;
    flipped[png.size() - 20] ^= 1;
    for (const std::string& bytes :
         {std::string(), png.substr(0, png.size() - 5), flipped, std::string("\xff\xd8\xff")}) {
        EXPECT_THAT([&] { Assets::Decode("art/hurt.png", bytes, {}); },
                    ThrowsMessage<ClientException>(HasSubstr("hurt")));
    }

    const std::string bytes(2 * 2 * 4, '\0');
    for (const RawTexture& raw : {RawTexture{0, 2}, RawTexture{2, 3}, RawTexture{2, 2, TextureFormat{99}},
                                  RawTexture{.width = 2, .height = 2, .mips = true},
                                  RawTexture{.width = 2, .height = 2, .wrap = WrapMode{4}}}) {
        RawTexture filled = raw;
        filled.bytes = bytes;
        EXPECT_THROW(MakeAsset<Texture>(filled), ClientException);
    }
    EXPECT_THROW(MakeAsset<Atlas>(texture, std::vector<AtlasSprite>{{"wide", 30, 0, 11, 5}}), ClientException);
}

// SDL_image sets a decoder up at its first use, counting without a lock, and the pixel thread decodes while the main
// thread may: the first picture, of any kind and on any thread, sets every decoder up before it is used.
TEST(Pictures, TheFirstPictureSetsEveryDecoderUp) {
    constexpr int kDecoders = IMG_INIT_PNG | IMG_INIT_JPG;
    const Image decoded = Image::Decode(Image(2, 2, kRed).EncodePng());
    EXPECT_EQ(decoded.Pixel(1, 1), kRed);
    EXPECT_EQ(IMG_Init(0) & kDecoders, kDecoders);
}

TEST_F(Render, AOneShotEmitsOnEverySwitchOnAndALoopUntilStopped) {
    auto& system = Add<ParticleSystem>({}, R"("bursts": [{"count": 5}, {"time": 0.2, "count": 2}], "duration": 0.5,
                                             "lifetime": [0.9, 1])");
    for (int round = 0; round < 2; ++round) {
        RunSeconds(0.1f);
        EXPECT_EQ(system.ParticleCount(), 5);
        RunSeconds(0.7f);
        EXPECT_EQ(system.ParticleCount(), 7);
        RunSeconds(0.5f);
        EXPECT_FALSE(system.IsPlaying());
        system.GetGameObject().SetActive(false);
        system.GetGameObject().SetActive(true);
    }

    system.bursts.clear();
    system.loop = true;
    system.rate = 30;
    system.lifetime = {1};
    RunSeconds(3);
    EXPECT_NEAR(system.ParticleCount(), 30, 1);
    system.Stop();
    RunSeconds(0.5f);
    EXPECT_NEAR(system.ParticleCount(), 15, 1);
    system.Clear();
    EXPECT_FALSE(system.IsPlaying());
}

// A particle shows the sprite of its name in the atlas it has now, whatever it showed before: after its list of
// sprites changes, and in another atlas where that name sits elsewhere in the list, or at the same place.
TEST_F(Render, ParticlesShowTheSpritesThatTheirNamesFindNow) {
    auto& system = Add<ParticleSystem>({100, 100}, R"("sprites": ["red"], "bursts": [{"count": 1}], "size": 40,
                                                     "lifetime": 100)");
    RunFrames(1);
    const auto seen = [] { return Graphics::Capture().Pixel(100, 100); };
    EXPECT_EQ(seen(), kRed);
    system.sprites = {"green"};
    EXPECT_EQ(seen(), kGreen);
    const AssetRef<Atlas> samePlace = MakeAsset<Atlas>(
        texture, std::vector<AtlasSprite>{{"a", 0, 0, 1, 1}, {"b", 0, 0, 1, 1}, {"green", 0, 0, 20, 20}});
    system.atlas = samePlace;
    EXPECT_EQ(seen(), kRed);
    const AssetRef<Atlas> elsewhere = MakeAsset<Atlas>(
        texture, std::vector<AtlasSprite>{{"green", 0, 20, 20, 20}, {"x", 0, 0, 1, 1}, {"y", 0, 0, 1, 1}});
    system.atlas = elsewhere;
    EXPECT_EQ(seen(), kBlue);
    system.sprites = {"none"};
    EXPECT_EQ(seen(), kNothing);
}

TEST_F(Render, ASpriteShowsThePictureThatItsNameFindsNow) {
    SpriteRenderer& sprite = AddSprite({100, 100}, "red");
    RunFrames(1);
    const auto seen = [] { return Graphics::Capture().Pixel(100, 100); };
    EXPECT_EQ(seen(), kRed);
    sprite.SetSprite(atlas.Get(), "green");
    EXPECT_EQ(seen(), kGreen);
    // The name where the last one was found, and the first of two of its name after it.
    const AssetRef<Atlas> samePlace = MakeAsset<Atlas>(
        texture, std::vector<AtlasSprite>{{"a", 0, 0, 1, 1}, {"green", 0, 0, 20, 20}, {"green", 0, 20, 20, 20}});
    sprite.SetSprite(samePlace.Get(), "green");
    EXPECT_EQ(seen(), kRed);
    const AssetRef<Atlas> elsewhere = MakeAsset<Atlas>(
        texture, std::vector<AtlasSprite>{{"green", 0, 20, 20, 20}, {"green", 0, 0, 20, 20}, {"y", 0, 0, 1, 1}});
    sprite.SetSprite(elsewhere.Get(), "green");
    EXPECT_EQ(seen(), kBlue);
    sprite.SetSprite(elsewhere.Get(), "none");
    EXPECT_EQ(seen(), kNothing);
}

TEST_F(Render, RaysFromTheScreenMeetTurnedBoxesWithinTheFarPlane) {
    camera->orthographicSize = 50;
    EXPECT_TRUE(NearlyEqual(camera->ScreenToWorldPoint({200, 0, 3}), Vec3(150, 50, 3)));
    EXPECT_TRUE(NearlyEqual(camera->WorldToScreenPoint({125, 100, 0}), Vec3(150, 100, 0)));

    GameObject& button = Spawn(R"({"position": [100, 100, 2], "rotation": 90, "scale": [2, 2, 0],
                                   "components": {"BoxCollider": {"size": [20, 4, 0]}}})");
    HitBox& box = button.RequireComponent<Collider>();
    const auto hit = [&](Vec2 screen) { return box.Raycast(camera->ScreenPointToRay(screen), camera->RayLength()); };
    EXPECT_NEAR(hit({100, 138}).value_or(0), 12, 1e-3);
    EXPECT_FALSE(hit({100, 142}));
    EXPECT_FALSE(hit({110, 100}));
    box.SetEnabled(false);
    EXPECT_TRUE(HitBox::All().empty());
    box.SetEnabled(true);
    button.GetTransform().SetPosition({100, 100, 11});
    EXPECT_FALSE(hit({100, 100}));
}

}  // namespace
}  // namespace veldrane::test
