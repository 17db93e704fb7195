// The play screen's load makes the glyphs of the digits that its counters and its score popups come to show, for the
// screen's pixel size: the first turn that bursts, scores and counts a move down adds nothing to the glyph atlas.
#include "drive/runner/Driver.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/widgets/text/GlyphAtlas.h"

#include <gmock/gmock.h>

namespace veldrane::test {
namespace {

// Long enough for the score counter to roll up to the new score and for the popups to float away.
constexpr int kSettleFrames = 180;

class FirstBurst : public testing::TestWithParam<std::string> {};

TEST_P(FirstBurst, MakesNoGlyph) {
    Driver driver(LaunchOptions{.size = GetParam()}, 1);
    driver.Boot();
    driver.Run("drive.play(1)", "=test");
    const Image loaded = GlyphAtlas::GetTexture().GetImage();

    // The first shot of the level's recorded clear bursts a group.
    driver.Run(R"lua(
        drive.shoot(2, 4)
        local board = drive.board()
        assert(board.score > 0 and board.moves == 19, ("score %d, moves %d"):format(board.score, board.moves))
    )lua",
               "=test");
    for (int frame = 0; frame < kSettleFrames; ++frame) driver.Step();
    EXPECT_TRUE(std::ranges::equal(GlyphAtlas::GetTexture().GetImage().Pixels(), loaded.Pixels()));
}

// The UI root is 1280 high at 720x1280 and 1600 at 1080x2400, where a glyph has 1.5 times the pixels.
INSTANTIATE_TEST_SUITE_P(Sizes, FirstBurst, testing::Values("720x1280", "1080x2400"));

}  // namespace
}  // namespace veldrane::test
