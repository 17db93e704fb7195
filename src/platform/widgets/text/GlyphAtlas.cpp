/*
 * Renders glyphs, packs them onto shelves of one square texture and remembers where each one lies.
 * Find is the way in: it looks a glyph up by its key, and otherwise takes the pixels that Prepare
 * left under the same key, or makes them, and stores them. All of it shares gAtlas. Once a glyph
 * finds no room, no new one is stored until MakeRoom has run. The pointers that Find answers are
 * good until the atlas is emptied.
 */
#include "platform/widgets/text/GlyphAtlas.h"

#include "platform/render/Texture.h"
#include "platform/widgets/text/Typeface.h"

namespace veldrane {
namespace {

constexpr int kFirstSide = 1024;
constexpr int kLargestSide = 2048;
// Each glyph has a clear rim that belongs to its quad, and another that keeps its neighbours from bleeding in.
constexpr int kRim = 1;
constexpr int kPadding = 2 * kRim;
constexpr int kShelfStep = 8;
constexpr float kGrowthStepsPerPixel = 8;
constexpr int kMaxGrowthSteps = 255;
// White, so that filtering darkens no edge.
constexpr Color32 kNoInk{255, 255, 255, 0};

struct Shelf {
    int y = 0, height = 0, used = 0;
};

struct State {
    AssetRef<Texture> texture;
    int side = kFirstSide;
    std::vector<Shelf> shelves;
    // None for a glyph without ink.
    std::unordered_map<uint64_t, std::optional<GlyphAtlas::Glyph>> glyphs;
    // Pixels made ahead, which no glyph has taken yet.
    std::unordered_map<uint64_t, GlyphBitmap> prepared;
    bool overflowed = false;
} gAtlas;

// Growth counts in eighths of a pixel, so that nearly equal growths share a glyph: 0.55 gives 4
// steps, which MakePixels turns back into 0.5. The most is 255 steps, or 31.875 pixels, which
// fills the eight bits that KeyOf has for them.
int GrowthSteps(float growth) { return std::clamp(RoundToInt(growth * kGrowthStepsPerPixel), 0, kMaxGrowthSteps); }

uint64_t KeyOf(const Typeface& face, char32_t code, int pixelSize, int steps) {
    // From the top: the face, ten bits of size, eight of growth and 22 for the character. A size
    // up to GlyphAtlas::kMaxPixelSize stays within its bits.
    return static_cast<uint64_t>(face.Id()) << 40 | static_cast<uint64_t>(pixelSize) << 30 |
           static_cast<uint64_t>(steps) << 22 | code;
}

GlyphBitmap MakePixels(Typeface& face, char32_t code, int pixelSize, int steps) {
    return face.Render(code, pixelSize).Grown(steps / kGrowthStepsPerPixel);
}

void Empty() {
    gAtlas.shelves.clear();
    gAtlas.glyphs.clear();
}

std::optional<glm::ivec2> Reserve(int width, int height) {
    height = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : gAtlas.shelves) {
        // A patch 29 high counts as 32 and takes a shelf 32 to 40 high, so that low glyphs do not
        // waste a tall shelf.
        const bool suits = shelf.height >= height && shelf.height <= height + height / 4;
        if (!suits || shelf.used + width > gAtlas.side) continue;
        return glm::ivec2(std::exchange(shelf.used, shelf.used + width), shelf.y);
    }
    const int top = gAtlas.shelves.empty() ? 0 : gAtlas.shelves.back().y + gAtlas.shelves.back().height;
    if (top + height > gAtlas.side || width > gAtlas.side) return std::nullopt;
    gAtlas.shelves.push_back({top, height, width});
    return glm::ivec2(0, top);
}

std::optional<GlyphAtlas::Glyph> Store(const GlyphBitmap& bitmap) {
    Image patch(bitmap.width + 2 * kPadding, bitmap.height + 2 * kPadding, kNoInk);
    const auto place = Reserve(patch.Width(), patch.Height());
    if (!place) return std::nullopt;

    const std::span<Color32> pixels = patch.Pixels();
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            pixels[(y + kPadding) * patch.Width() + x + kPadding].a = bitmap.coverage[y * bitmap.width + x];
        }
    }
    gAtlas.texture->Paste(place->x, place->y, patch);

    // The patch has two clear texels on each side, and the quad takes in only the inner one. For a
    // glyph 10 wide the patch is 14 wide and the quad 12, from -1 to 11.
    const Vec4 quad(-kRim, -kRim, bitmap.width + kRim, bitmap.height + kRim);
    const Vec2 fromPen(bitmap.left, bitmap.bottom), inTexture(*place + kPadding);
    return {{quad + Vec4(fromPen, fromPen), (quad + Vec4(inTexture, inTexture)) / static_cast<float>(gAtlas.side)}};
}

}  // namespace

Texture& GlyphAtlas::GetTexture() {
    if (!gAtlas.texture) {
        gAtlas.texture = MakeAsset<Texture>(Image(gAtlas.side, gAtlas.side, kNoInk));
        gAtlas.texture->SetName("Glyphs");
        // No quad reaches beyond its glyph's rim, so the rows without glyphs are never drawn.
        gAtlas.texture->SendOnlyChangedRows();
        // Places kept from an earlier texture mean nothing in a new one.
        Empty();
    }
    return *gAtlas.texture;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(Typeface& face, char32_t code, int pixelSize, float growth) {
    GetTexture();
    const int steps = GrowthSteps(growth);
    const uint64_t key = KeyOf(face, code, pixelSize, steps);

    auto known = gAtlas.glyphs.find(key);
    if (known == gAtlas.glyphs.end()) {
        if (gAtlas.overflowed) return nullptr;
        const auto prepared = gAtlas.prepared.find(key);
        const GlyphBitmap bitmap = prepared == gAtlas.prepared.end()
                                       ? MakePixels(face, code, pixelSize, steps)
                                       : std::move(gAtlas.prepared.extract(prepared).mapped());
        std::optional<Glyph> glyph;
        if (!bitmap.coverage.empty()) {
            glyph = Store(bitmap);
            gAtlas.overflowed = !glyph;
            if (!glyph) return nullptr;
        }
        known = gAtlas.glyphs.emplace(key, glyph).first;
    }
    return known->second ? &*known->second : nullptr;
}

int GlyphAtlas::Prepare(Typeface& face, char32_t code, int pixelSize, float growth) {
    const int steps = GrowthSteps(growth);
    const uint64_t key = KeyOf(face, code, pixelSize, steps);
    if (gAtlas.glyphs.contains(key) || gAtlas.prepared.contains(key)) return 0;
    const GlyphBitmap& bitmap = gAtlas.prepared.emplace(key, MakePixels(face, code, pixelSize, steps)).first->second;
    return bitmap.width * bitmap.height;
}

void GlyphAtlas::ForgetPrepared() { gAtlas.prepared.clear(); }

bool GlyphAtlas::MakeRoom(int attempt) {
    if (!std::exchange(gAtlas.overflowed, false)) return false;
    // The first attempt keeps the side, as dropping the glyphs out of use may be enough. A later
    // one doubles it from 1024 to 2048, and at 2048 the answer is false. GetTexture makes the
    // larger texture at its next call.
    if (attempt > 0) {
        if (gAtlas.side >= kLargestSide) return false;
        gAtlas.side *= 2;
        Destroy(std::exchange(gAtlas.texture, nullptr).Get());
    }
    Empty();
    return true;
}

}  // namespace veldrane
