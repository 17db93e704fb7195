// The booted client sizes the puzzle's grid by the screen's shape. The UI root is 1280 high, or as high as 720 across
// needs; a screen less than 1.5 times as tall as it is wide keeps 6 free rows and shrinks the tree to 0.866.
#include "drive/runner/Driver.h"
#include "puzzle/board/BubblesFooter.h"

#include <gmock/gmock.h>

namespace veldrane::test {
namespace {

struct Shape {
    std::string size;
    int rows;
    float zoomTree;
    float PixSpriteScale;
    float PixWideRatio;
    float Pix2ScrHeight;
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.size; }

class ScreenShape : public testing::TestWithParam<Shape> {};

TEST_P(ScreenShape, SizesThePuzzlesGrid) {
    const Shape& shape = GetParam();
    Driver driver(LaunchOptions{.size = shape.size}, 1);
    driver.Boot();

    EXPECT_EQ(BubblesFooter::rows, shape.rows);
    EXPECT_FLOAT_EQ(BubblesFooter::zoomTree, shape.zoomTree);
    EXPECT_FLOAT_EQ(BubblesFooter::PixSpriteScale, shape.PixSpriteScale);
    EXPECT_FLOAT_EQ(BubblesFooter::PixWideRatio, shape.PixWideRatio);
    EXPECT_FLOAT_EQ(BubblesFooter::Pix2ScrHeight, shape.Pix2ScrHeight);
}

// 1080x2400: 720 across needs 1600, so sprites scale by 1280 / 1600. 768x1024: 1024 / 768 is below 1.5.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShape,
                         testing::Values(Shape{"720x1280", 8, 1, 1, 0.5625f, 640},
                                         Shape{"1080x2400", 8, 1, 0.8f, 0.45f, 800},
                                         Shape{"768x1024", 6, 0.866f, 1, 0.75f, 640}));

}  // namespace
}  // namespace veldrane::test
