// The tutorial steps of the first levels and of the boosters' own levels, on an overlay like the scripts' own.
#include "puzzle/PuzzleTest.h"
#include "puzzle/tutorial/FingerTutorial.h"

namespace veldrane::test {
namespace {

using testing::ElementsAre;

// Lays the same small board under a chosen level number, so a difference between two tests comes
// from the number alone. A test hands the overlay to the puzzle with StartTuto, and Tap then plays
// the player's answer.
class TutorialTest : public PuzzleTest {
protected:
    TutorialTest() {
        GameObject& object = Spawn(R"({
            "name": "Tutorial", "layer": "Wdgt",
            "components": {"FingerTutorial": {"FullScreen": "Shade", "WindowSmall": "Window"}},
            "children": [{"name": "Shade", "components": {"Widget": {"width": 720, "height": 1280}}},
                         {"name": "circleMask"},
                         {"name": "Window", "children": [{"name": "TUTO", "components": {"WdgtLazyTexture": {}}}]},
                         {"name": "finger"}]})");
        // The overlay becomes a sibling of the puzzle, not its child.
        object.GetTransform().SetParent(&puzzle->GetTransform().Parent()->GetGameObject().GetTransform());
        overlay = object.RequireComponent<FingerTutorial>();
    }

    // Loads the level as that level number, and gives the events until the board stands.
    std::vector<std::string> Load(int levelNumber) {
        // The number has to stand before LoadLevel runs, which is only given index 0 of the
        // one-entry list.
        BubbleGlobal::LevelIndex = levelNumber;
        BubbleGlobal::SetLevels({Level({"R G B R G B R G B R", " G B R G B R G B R"}, {0, 1, 2}, {0, 1})});
        // Drops whatever was raised earlier, so the returned list holds the events of this load
        // alone.
        events.Take();
        puzzle->LoadLevel(0);
        RunSeconds(3);
        return events.Take();
    }

    // The player's tap on the overlay.
    std::vector<std::string> Tap() {
        // Without the localisation started the window finds no text picture.
        log.TakeErrors();
        overlay->OnClickClose();
        RunFrames();
        return events.Take();
    }

    Ref<FingerTutorial> overlay;
};

TEST_F(TutorialTest, TheFirstLevelTeachesTheAimAndThenIsReady) {
    EXPECT_THAT(Load(1), ElementsAre("VELDRANE_INIT_TUTORIAL(0)"));
    EXPECT_THAT(TakeSounds(), testing::Contains(655));
    puzzle->StartTuto(overlay.Get(), 0);
    RunFrames(2);
    EXPECT_TRUE(overlay->WindowSmall->ActiveSelf());
    // The ready event waits for the tap instead of coming with the load, and it precedes the
    // close.
    EXPECT_THAT(Tap(), ElementsAre("VELDRANE_PUZZLE_READY(100)", "VELDRANE_FINGER_CLOSE"));
}

TEST_F(TutorialTest, TheThirdLevelsTapSwapsTheShooters) {
    EXPECT_THAT(Load(3), ElementsAre("VELDRANE_INIT_TUTORIAL(0)"));
    // Both colours are read before the tap, since the swap changes them.
    const int current = puzzle->mShooter->mBubbleInfo.c;
    const int next = puzzle->mNextShooter->mBubbleInfo.c;
    puzzle->StartTuto(overlay.Get(), 0);
    RunFrames(2);
    Tap();
    RunSeconds(1);
    EXPECT_EQ(puzzle->mShooter->mBubbleInfo.c, next);
    EXPECT_EQ(puzzle->mNextShooter->mBubbleInfo.c, current);
}

TEST_F(TutorialTest, ALevelWithoutStepsIsReadyAtOnce) {
    // With no step to wait for, the load itself raises the ready event.
    EXPECT_THAT(Load(4), ElementsAre("VELDRANE_PUZZLE_READY(700)"));
    puzzle->StartTuto(overlay.Get(), 0);
    RunFrames(2);
    EXPECT_FALSE(overlay->WindowSmall->ActiveSelf());
}

TEST_F(TutorialTest, ABoostersOwnLevelHandsItOutAfterItsStep) {
    Load(27);
    puzzle->GameStart();
    puzzle->CheckItemTutorial();
    EXPECT_THAT(events.Take(), ElementsAre("VELDRANE_INIT_TUTORIAL(2)"));
    // Once only.
    puzzle->CheckItemTutorial();
    EXPECT_THAT(events.Take(), testing::IsEmpty());
    RunSeconds(1);
    // The argument is the 2 that the tutorial event carried.
    puzzle->StartTuto(overlay.Get(), 2);
    RunFrames(2);
    // Unlike on the first level, the tap raises no ready event here.
    EXPECT_THAT(Tap(), ElementsAre("VELDRANE_FINGER_CLOSE"));
    RunSeconds(1);
    EXPECT_EQ(puzzle->CurrentItemType(), Bomb);
}

}  // namespace
}  // namespace veldrane::test
