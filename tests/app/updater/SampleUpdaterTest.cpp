// The sample game's update screen, as the build packed it, up to where it hands over to the game's start-up.
#include "app/updater/GameUpdater.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/text/Label.h"
#include "support/Engine.h"
#include "support/GameContent.h"

#include <gmock/gmock.h>

namespace veldrane::test {
namespace {

constexpr int kFrameLimit = 60 * 20;
// Enough for the hand-over, and for the start-up it begins to have its first frames.
constexpr int kFramesAtHalf = 30;
constexpr float kHalf = 0.5f;

struct Shown {
    std::string prompt;
    float bar;
};

// What the screen shows in each frame, until its bar has sat at the half for a while.
std::vector<Shown> WatchTheScreen() {
    std::vector<Shown> frames;
    int framesAtHalf = 0;
    for (int frame = 0; frame < kFrameLimit && framesAtHalf < kFramesAtHalf; ++frame) {
        RunFrames(1);
        GameUpdater* screen = GameUpdater::mInstance.Get();
        if (!screen) continue;
        Transform& root = screen->GetGameObject().GetTransform();
        const float bar = root.Find("Bottom/Bar")->GetGameObject().GetComponent<ProgressBar>()->Value();
        frames.push_back({std::string(root.Find("Bottom/Prompt")->GetGameObject().GetComponent<Label>()->Text()), bar});
        if (bar >= kHalf) ++framesAtHalf;
    }
    return frames;
}

// The check fills the first half of the bar and the game's loading the second, so what the screen says once the
// check is done must fit a bar that has half of its way still to go.
TEST(SampleUpdater, SaysTheGameIsStartingWhileItsBarIsHalfFull) {
    StartGameContent();
    Spawn(R"({"components": {"GameApp": {"gamePlay": "Updater"}}})");
    const std::vector<Shown> frames = WatchTheScreen();
    ASSERT_FALSE(frames.empty()) << "the update screen never showed";
    ASSERT_GE(frames.back().bar, kHalf) << "the check never ended";

    for (const Shown& shown : frames) {
        if (shown.prompt.empty()) continue;
        const char* expected = shown.bar < kHalf ? "Looking for new content…" : "Starting the game…";
        EXPECT_EQ(shown.prompt, expected) << "with the bar at " << shown.bar;
    }
}

}  // namespace
}  // namespace veldrane::test
