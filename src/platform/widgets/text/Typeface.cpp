#include "platform/widgets/text/Typeface.h"

#include "platform/core/Unicode.h"

#include <SDL_ttf.h>

namespace veldrane {
namespace {

// Lengths are measured once at this size, so that a text wraps alike on every screen.
constexpr int kMeasuringSize = 1024;
// Only the Latin, Greek and Cyrillic letters below this are kerned.
constexpr char32_t kKerningLimit = 0x530;
constexpr float kFullCoverage = 255;

int64_t gPairsMeasured = 0;

template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};
using FontHandle = std::unique_ptr<TTF_Font, Releaser<TTF_CloseFont>>;
using Surface = std::unique_ptr<SDL_Surface, Releaser<SDL_FreeSurface>>;

// The library counts its users.
struct Library {
    Library() {
        if (TTF_Init() != 0) Fail("cannot start the font library: {}", TTF_GetError());
    }
    Library(const Library&) = delete;
    ~Library() { TTF_Quit(); }
};

FontHandle OpenHandle(const TextAsset& file, int hinting) {
    SDL_RWops* stream = SDL_RWFromConstMem(file.Bytes().data(), static_cast<int>(file.Bytes().size()));
    FontHandle font(stream ? TTF_OpenFontRW(stream, 1, kMeasuringSize) : nullptr);
    if (!font) Fail("{} is no font: {}", file.Name(), TTF_GetError());
    TTF_SetFontHinting(font.get(), hinting);
    return font;
}

// Between spaces, so that the overhang of the first and last glyph does not count.
int PaddedTextWidth(TTF_Font* font, std::u32string_view text) {
    int width = 0;
    TTF_SizeUTF8(font, (" " + ToUtf8(text) + " ").c_str(), &width, nullptr);
    return width;
}

// `pen` is where the glyph's origin lies, from the top left of the surface.
GlyphBitmap InkOf(const SDL_Surface& surface, glm::ivec2 pen) {
    const auto alphaAt = [&surface](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch;
        return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> surface.format->Ashift);
    };
    glm::ivec2 low(surface.w, surface.h), high(-1);
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            low = glm::min(low, {x, y});
            high = glm::max(high, {x, y});
        }
    }
    if (high.x < 0) return {};

    GlyphBitmap ink{low.x - pen.x, pen.y - high.y - 1, high.x - low.x + 1, high.y - low.y + 1};
    for (int y = high.y; y >= low.y; --y) {
        for (int x = low.x; x <= high.x; ++x) ink.coverage.push_back(alphaAt(x, y));
    }
    return ink;
}

}  // namespace

// A pixel's coverage says how far the shape's edge lies beyond it, so each pixel on the edge stamps a disc that much
// larger.
GlyphBitmap GlyphBitmap::Grown(float radius) const {
    if (radius <= 0 || coverage.empty()) return *this;
    const int reach = CeilToInt(radius);
    GlyphBitmap grown{left - reach, bottom - reach, width + 2 * reach, height + 2 * reach};
    grown.coverage.resize(static_cast<size_t>(grown.width) * grown.height);

    struct Tap {
        int offset, gain;
    };
    std::vector<Tap> disc;
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x) {
            const float gain = radius - glm::length(Vec2(x, y));
            if (gain > -1) disc.push_back({y * grown.width + x, RoundToInt(gain * kFullCoverage)});
        }
    }
    // The largest gains first: those that fill a pixel whatever covers the centre, then those that lift it less and
    // less, down to the first that a pixel's coverage cannot lift above nothing, where its stamp ends.
    std::ranges::sort(disc, std::greater{}, &Tap::gain);
    const auto partial = std::ranges::find_if(disc, [](const Tap& tap) { return tap.gain < UINT8_MAX; });

    const auto isSolid = [this](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && coverage[y * width + x] == UINT8_MAX;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int covered = coverage[y * width + x];
            if (covered == 0) continue;
            uint8_t* center = &grown.coverage[(y + reach) * grown.width + x + reach];
            if (isSolid(x, y) && isSolid(x - 1, y) && isSolid(x + 1, y) && isSolid(x, y - 1) && isSolid(x, y + 1)) {
                *center = UINT8_MAX;
                continue;
            }
            for (auto tap = disc.begin(); tap != partial; ++tap) center[tap->offset] = UINT8_MAX;
            for (auto tap = partial; tap != disc.end() && tap->gain > -covered; ++tap) {
                uint8_t& to = center[tap->offset];
                to = static_cast<uint8_t>(std::clamp<int>(covered + tap->gain, to, UINT8_MAX));
            }
        }
    }
    return grown;
}

struct Typeface::Handles {
    explicit Handles(const TextAsset& file)
        : measuring(OpenHandle(file, TTF_HINTING_NONE)), drawing(OpenHandle(file, TTF_HINTING_LIGHT)) {}

    Library library;
    FontHandle measuring;
    FontHandle drawing;
};

std::shared_ptr<Typeface> Typeface::Open(TextAsset& file) {
    static std::unordered_map<int, std::weak_ptr<Typeface>> open;
    std::erase_if(open, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<Typeface>& known = open[file.InstanceId()];
    std::shared_ptr<Typeface> face = known.lock();
    if (!face) known = face = std::make_shared<Typeface>(file);
    return face;
}

Typeface::Typeface(TextAsset& file) : mFile(file), mHandles(std::make_unique<Handles>(file)) {
    static int lastId = 0;
    mId = ++lastId;
}

Typeface::~Typeface() = default;

std::optional<float> Typeface::Advance(char32_t code) const {
    TTF_Font* font = mHandles->measuring.get();
    int advance = 0;
    if (!mFile || !TTF_GlyphIsProvided32(font, code) ||
        TTF_GlyphMetrics32(font, code, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
        return std::nullopt;
    }
    return static_cast<float>(advance) / kMeasuringSize;
}

// The library tells of a modern font's kerning only through the width of a shaped text.
float Typeface::Kerning(char32_t left, char32_t right) {
    if (!mFile || left >= kKerningLimit || right >= kKerningLimit) return 0;
    const auto [entry, isNew] = mKerning.try_emplace(uint64_t{left} << 32 | right);
    if (isNew) {
        ++gPairsMeasured;
        TTF_Font* font = mHandles->measuring.get();
        const std::u32string pair{left, right};
        if (!mBlankWidth) mBlankWidth = PaddedTextWidth(font, {});
        const int apart = PaddedWidth(left) + PaddedWidth(right) - *mBlankWidth;
        entry->second = static_cast<float>(PaddedTextWidth(font, pair) - apart) / kMeasuringSize;
    }
    return entry->second;
}

int Typeface::PaddedWidth(char32_t code) {
    const auto [entry, isNew] = mPaddedWidths.try_emplace(code);
    if (isNew) entry->second = PaddedTextWidth(mHandles->measuring.get(), {&code, 1});
    return entry->second;
}

int64_t Typeface::PairsMeasured() { return gPairsMeasured; }

GlyphBitmap Typeface::Render(char32_t code, int pixelSize) {
    TTF_Font* font = mHandles->drawing.get();
    if (!mFile) return {};
    if (std::exchange(mPixelSize, pixelSize) != pixelSize) TTF_SetFontSize(font, pixelSize);

    int minX = 0, maxY = 0;
    if (TTF_GlyphMetrics32(font, code, &minX, nullptr, nullptr, &maxY, nullptr) != 0) return {};
    const Surface surface(TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255}));
    // The surface grows to the left and upwards for a glyph that reaches out of its line.
    return surface ? InkOf(*surface, {std::max(-minX, 0), std::max(TTF_FontAscent(font), maxY)}) : GlyphBitmap();
}

}  // namespace veldrane
