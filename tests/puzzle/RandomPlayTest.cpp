// Plays the levels of a fixture package with random aims, and holds what must be true of a board at rest after
// every shot. The seed makes each run the same.
#include "platform/core/Random.h"
#include "puzzle/PuzzleTest.h"

namespace veldrane::test {
namespace {

using testing::Contains;
using testing::IsEmpty;

constexpr int kShotsPerLevel = 30;

std::vector<BubbleData::LEVEL> FixtureLevels() {
    const std::optional<std::string> text = Files::Read(VELDRANE_TEST_CONTENT "/puzzle/random_package.json");
    if (!text) Fail("the fixture package is missing");
    return BubbleData::Json::Deserialize(*text);
}

class RandomPlayTest : public PuzzleTest, public testing::WithParamInterface<uint64_t> {
protected:
    void Aim(float degrees) {
        const float radians = degrees / kDegreesPerRadian;
        puzzle->SetShooterDirection(ShooterSpot() + Vec3(std::cos(radians), std::sin(radians), 0) * 100.0f,
                                    ShooterSpot());
        puzzle->SetParkingPosition();
    }

    // Waits for the level's last event, and checks the order of those at its end.
    void FinishLevel() {
        for (int frame = 0;
             frame < 60 * 30 && !Contains(ended, "VELDRANE_PUZZLE_CLEARED") && !Contains(ended, "VELDRANE_PUZZLE_FAIL");
             ++frame) {
            RunFrames();
            TakeEvents();
        }
        const auto count = [&](std::string_view name) { return std::ranges::count(ended, name); };
        if (count("VELDRANE_PUZZLE_CLEARSTART") > 0) {
            EXPECT_EQ(count("VELDRANE_PUZZLE_CLEARSTART"), 1);
            EXPECT_EQ(count("VELDRANE_PUZZLE_CLEARED"), 1);
            EXPECT_EQ(count("VELDRANE_PUZZLE_FAIL"), 0);
        } else {
            EXPECT_EQ(count("VELDRANE_PUZZLE_FAIL"), 1);
            EXPECT_EQ(puzzle->remainCount, 0);
        }
    }

    void TakeEvents() {
        for (const std::string& event : events.Take()) {
            if (event.starts_with("VELDRANE_GAINSTAR")) {
                stars.push_back(event);
            } else if (event.starts_with("VELDRANE_PUZZLE_")) {
                ended.emplace_back(event);
            }
        }
    }

    static bool Contains(const std::vector<std::string>& list, std::string_view name) {
        return std::ranges::find(list, name) != list.end();
    }

    std::vector<std::string> ended;
    std::vector<std::string> stars;
};

TEST_P(RandomPlayTest, EveryShotEndsItsTurnOnASoundBoard) {
    const std::vector<BubbleData::LEVEL> levels = FixtureLevels();
    for (size_t index = 0; index < levels.size(); ++index) {
        SCOPED_TRACE(fmt::format("level {} seed {}", index, GetParam()));
        Random::Pin(GetParam() * 100 + index);
        Play(levels[index]);
        ended.clear();
        for (int shot = 0; shot < kShotsPerLevel && puzzle->mIsGameState == GAME_STATE::PLAY; ++shot) {
            SCOPED_TRACE(fmt::format("shot {}", shot));
            const int moves = puzzle->remainCount;
            const int64_t score = puzzle->mComboScore.score;
            Aim(Random::Range(12.0f, 168.0f));
            ASSERT_TRUE(Release()) << "the turn hangs";
            TakeEvents();
            EXPECT_EQ(puzzle->remainCount, moves - 1);
            EXPECT_GE(puzzle->mComboScore.score, score);
            if (puzzle->mIsGameState != GAME_STATE::PLAY) break;
            // At rest: the bounce has settled, the falls have ended and their bonus is credited.
            RunSeconds(5);
            TakeEvents();
            ASSERT_TRUE(IsAtRest());
            EXPECT_THAT(RestProblems(), IsEmpty());
            EXPECT_FALSE(puzzle->IsClear(false)) << "a cleared board at rest";
            if (puzzle->mComboScore.popCombo == -1) EXPECT_EQ(puzzle->mComboScore.dropCombo, -1);
        }
        if (puzzle->mIsGameState != GAME_STATE::PLAY) FinishLevel();
        TakeSounds();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, testing::Values(1, 2, 3, 4, 5, 6));

}  // namespace
}  // namespace veldrane::test
