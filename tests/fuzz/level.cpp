// A level package's text, read and written back, and the board of each of its levels built on the puzzle screen of the
// sample game as a player's level is: loaded, raised and made ready to shoot.
#include "fuzz/FuzzSupport.h"
#include "puzzle/PuzzleTest.h"

using namespace veldrane;

namespace {

// The first levels of a package are enough: each takes frames to build.
constexpr size_t kMaxLevels = 4;
constexpr int kMaxFrames = 600;

// The puzzle screen of the tests, made once for the whole run.
struct Screen final : test::PuzzleTest {
    void TestBody() override {}

    // Ready to shoot, or over before the first shot.
    bool IsReady() const {
        return puzzle->mShooterState == ShooterState::Stay || puzzle->mIsGameState == GAME_STATE::FINAL ||
               puzzle->mIsGameState == GAME_STATE::OVER;
    }

    void Build(const BubbleData::LEVEL& level) {
        BubbleGlobal::SetLevels({level});
        puzzle->LoadLevel(0);
        for (int frame = 0; frame < kMaxFrames && !IsReady(); ++frame) {
            if (puzzle->GetIsGamePending() && !puzzle->mIsStart) puzzle->GameStart();
            test::RunFrames();
        }
        // A level may well be refused with a line in the log.
        log.TakeErrors();
        log.TakeWarnings();
        log.TakeNotes();
        engineLog.Take();
        events.Take();
        TakeSounds();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: its checks are those of a test.
    static Screen* const screen = new Screen;
    fuzz::Refusable([&] {
        const std::vector<BubbleData::LEVEL> levels = BubbleData::Json::Deserialize(fuzz::Text(data, size));
        BubbleData::Json::Serialize(levels);
        for (size_t i = 0; i < std::min(levels.size(), kMaxLevels); ++i) screen->Build(levels[i]);
    });
    return 0;
}
