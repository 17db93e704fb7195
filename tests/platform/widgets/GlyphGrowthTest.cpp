/*
 * Checks GlyphBitmap::Grown, which thickens a glyph by a radius, against a slow model that stamps
 * a disc around each inked pixel. Shape builds small bitmaps from a formula, and both ways of
 * growing must agree on the frame and on every byte of coverage. One tiny case is also written out
 * by hand.
 */
#include "platform/widgets/text/Typeface.h"

#include <gtest/gtest.h>

#include <random>

namespace veldrane::test {
namespace {

// Each inked pixel stamps its disc in turn: slow, and plainly what growing means.
GlyphBitmap StampedOneByOne(const GlyphBitmap& shape, float radius) {
    const int reach = CeilToInt(radius);
    // The frame widens by the radius, rounded up, on all four sides; at 1.375 that is 2 pixels
    // each.
    GlyphBitmap grown{shape.left - reach, shape.bottom - reach, shape.width + 2 * reach, shape.height + 2 * reach};
    grown.coverage.resize(static_cast<size_t>(grown.width) * grown.height);
    const auto solid = [&shape](int x, int y) {
        return x >= 0 && y >= 0 && x < shape.width && y < shape.height && shape.coverage[y * shape.width + x] == 255;
    };
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            const int covered = shape.coverage[y * shape.width + x];
            uint8_t& center = grown.coverage[(y + reach) * grown.width + x + reach];
            if (covered == 0) continue;
            // A solid pixel with four solid neighbours needs no disc. Any other pixel is closer to
            // one of those neighbours, so following them outwards leads to a stamp at least as
            // strong.
            if (solid(x, y) && solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1)) {
                center = 255;
                continue;
            }
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const float gain = radius - glm::length(Vec2(dx, dy));
                    // At a gain of -1 even full coverage drops to 255 - 255 = 0.
                    if (gain <= -1) continue;
                    uint8_t& to = grown.coverage[(y + reach + dy) * grown.width + x + reach + dx];
                    // Using the present value as the lower bound keeps the strongest stamp. For
                    // radius 1, a diagonal neighbour has a gain of 1 - 1.414, which gives 255 -
                    // 106 = 149.
                    to = static_cast<uint8_t>(std::clamp<int>(covered + RoundToInt(gain * 255), to, 255));
                }
            }
        }
    }
    return grown;
}

GlyphBitmap Shape(int width, int height, auto coverageAt) {
    // An origin away from zero shows whether growing moves left and bottom correctly.
    GlyphBitmap shape{-3, 5, width, height};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) shape.coverage.push_back(static_cast<uint8_t>(coverageAt(x, y)));
    }
    return shape;
}

TEST(GlyphGrowth, OnePixelGrowsIntoASmoothDisc) {
    const GlyphBitmap grown = Shape(1, 1, [](int, int) { return 255; }).Grown(1);
    EXPECT_EQ(grown.left, -4);
    EXPECT_EQ(grown.bottom, 4);
    EXPECT_EQ(grown.coverage, (std::vector<uint8_t>{149, 255, 149, 255, 255, 255, 149, 255, 149}));
}

TEST(GlyphGrowth, GivesEveryPixelWhatTheDiscsOfItsInkGiveIt) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> anyCoverage(0, 255);
    const std::vector<std::pair<const char*, GlyphBitmap>> shapes = {
        {"a block with soft edges",
         Shape(23, 17, [](int x, int y) { return x == 0 || y == 16   ? 90
                                                 : x == 22 || y == 0 ? 200
                                                                     : 255; })},
        {"a thin slanted stroke",
         Shape(19, 31, [](int x, int y) { return std::max(0, 255 - 120 * std::abs(2 * x - y + 3)); })},
        {"a ring", Shape(25, 25,
                         [](int x, int y) {
                             const float off = std::abs(glm::length(Vec2(x - 12, y - 12)) - 8);
                             return std::clamp(RoundToInt(255 * (2 - off)), 0, 255);
                         })},
        {"noise", Shape(13, 11, [&](int, int) { return anyCoverage(random) & (anyCoverage(random) < 128 ? 0 : 255); })},
        {"one column", Shape(1, 9, [](int, int y) { return y * 31; })},
    };
    for (const auto& [name, shape] : shapes) {
        // The radii run from a fraction of a pixel to more than the size of any of these shapes.
        for (const float radius : {0.125f, 0.5f, 1.0f, 1.375f, 2.625f, 4.0f, 9.5f, 31.875f}) {
            const GlyphBitmap grown = shape.Grown(radius), stamped = StampedOneByOne(shape, radius);
            SCOPED_TRACE(std::string(name) + ", radius " + std::to_string(radius));
            EXPECT_EQ(std::tie(grown.left, grown.bottom, grown.width, grown.height),
                      std::tie(stamped.left, stamped.bottom, stamped.width, stamped.height));
            EXPECT_EQ(grown.coverage, stamped.coverage);
        }
    }
}

}  // namespace
}  // namespace veldrane::test
