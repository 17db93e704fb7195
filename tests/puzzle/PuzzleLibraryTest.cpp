// The scripts' library of the puzzle on screen, and what it does without one.
#include "puzzle/PuzzleTest.h"

namespace veldrane::test {
namespace {

class PuzzleLibraryTest : public PuzzleTest {
protected:
    PuzzleLibraryTest() {
        BubblePuzzle::Register(LuaHost::L());
        BubbleGlobal::SetLevels({Level({"R R G G"}, {0, 1}, {0, 1}, 7), Level({"G G B B"}, {1, 2}, {1, 2}, 9)});
    }

    std::string Eval(std::string_view expressions) const { return lua.Eval(expressions); }
};

TEST_F(PuzzleLibraryTest, LoadLevelTakesANumberOfThePackage) {
    for (const std::string_view outside : {"0", "-1", "3"}) {
        lua.Run(fmt::format("BubblePuzzle.LoadLevel({})", outside));
        EXPECT_EQ(puzzle->mIsGameState, GAME_STATE::PLAY) << outside << " loaded a level";
    }
    lua.Run("BubblePuzzle.LoadLevel(2)");
    EXPECT_EQ(puzzle->remainCount, 9);
    RunSeconds(3);
    lua.Run("BubblePuzzle.ClickGameStart()");
    RunSeconds(1);
    EXPECT_EQ(Eval("BubblePuzzle.GetPopComboScore(), BubblePuzzle.ClickUseBomb()"), "0, -1");
    // Single precision, as the client keeps them.
    EXPECT_EQ(
        Eval(
            "BubblePuzzle.ClearAnimation() == BubblePuzzle.FadeAnimation(), BubblePuzzle.FadeAnimation() - 0.1 < 1e-7"),
        "true, true");
}

TEST_F(PuzzleLibraryTest, WithoutAPuzzleNothingHappens) {
    BubblePuzzle::main = nullptr;
    lua.Run("BubblePuzzle.LoadLevel(1); BubblePuzzle.ClickGameStart(true); BubblePuzzle.ContinueGame(5)");
    EXPECT_EQ(Eval("BubblePuzzle.ClickUseRocket(), BubblePuzzle.GetPopComboScore(), BubblePuzzle.ClearAnimation() > 0"),
              "-1, nil, true");
    EXPECT_EQ(Eval("BubblePuzzle.GetBookFont('nothing')"), "nil");
    EXPECT_THAT(Eval("BubblePuzzle.GetBookFont()"), testing::StartsWith("error: "));
    BubblePuzzle::main = puzzle;
}

}  // namespace
}  // namespace veldrane::test
