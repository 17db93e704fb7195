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
        const auto count = [&](std::string_view name) {
            return std::ranges::count_if(
                ended, [name](std::string_view event) { return event.substr(0, event.find('(')) == name; });
        };
        for (int frame = 0;
             frame < 60 * 30 && count("VELDRANE_PUZZLE_CLEARED") == 0 && count("VELDRANE_PUZZLE_FAIL") <= continues;
             ++frame) {
            RunFrames();
            TakeEvents();
        }
        if (count("VELDRANE_PUZZLE_CLEARSTART") > 0) {
            EXPECT_EQ(count("VELDRANE_PUZZLE_CLEARSTART"), 1);
            EXPECT_EQ(count("VELDRANE_PUZZLE_CLEARED"), 1);
            EXPECT_EQ(count("VELDRANE_PUZZLE_FAIL"), continues);
        } else {
            EXPECT_EQ(count("VELDRANE_PUZZLE_FAIL"), continues + 1);
            EXPECT_EQ(puzzle->remainCount, 0);
        }
    }

    void TakeEvents() {
        for (const std::string& event : events.Take()) {
            if (event.starts_with("VELDRANE_GAINSTAR")) {
                stars.push_back(event);
            } else if (event.starts_with("VELDRANE_PUZZLE_") || event.starts_with("VELDRANE_USEITEM")) {
                ended.emplace_back(event);
            }
        }
    }

    static bool Contains(const std::vector<std::string>& list, std::string_view name) {
        return std::ranges::find(list, name) != list.end();
    }

    void PlayRandomly(const std::vector<BubbleData::LEVEL>& levels) {
        // Every booster unlocked and none free, with stocks to spend.
        BubbleGlobal::LevelIndex = 40;
        BubbleGlobal::BombItemCount = BubbleGlobal::RocketItemCount = BubbleGlobal::RainbowItemCount = 5;
        for (size_t index = 0; index < levels.size(); ++index) {
            SCOPED_TRACE(fmt::format("level {} seed {}", index + 1, GetParam()));
            Random::Pin(GetParam() * 100 + index);
            Play(levels[index]);
            ended.clear();
            continues = 0;
            for (int shot = 0; shot < kShotsPerLevel; ++shot) {
                SCOPED_TRACE(fmt::format("shot {}", shot));
                if (puzzle->mIsGameState == GAME_STATE::OVER && continues == 0) Continue();
                if (puzzle->mIsGameState != GAME_STATE::PLAY) break;
                Act();
                PlayShot();
                if (HasFatalFailure()) return;
            }
            if (puzzle->mIsGameState != GAME_STATE::PLAY) FinishLevel();
            TakeSounds();
        }
    }

    // What a player does now and then before a shot: a booster, perhaps taken back, or a swap.
    void Act() {
        const int roll = Random::Range(0, 20);
        if (roll < 4) {
            constexpr std::array kBoosters{Bomb, Rocket, Rainbow};
            const BoosterAnswer answer = puzzle->RequestBooster(kBoosters[static_cast<size_t>(roll) % 3]);
            RunSeconds(0.5f);
            if (roll == 3 && answer == BoosterAnswer::Loaded) {
                puzzle->RequestItemCancel();
                RunSeconds(0.5f);
            }
        } else if (roll < 6) {
            puzzle->BallChange(false);
            RunSeconds(0.5f);
        }
        ASSERT_TRUE(IsAtRest());
    }

    void Continue() {
        for (int frame = 0; frame < 120 && !Contains(ended, "VELDRANE_PUZZLE_FAIL"); ++frame) {
            RunFrames();
            TakeEvents();
        }
        ++continues;
        puzzle->ContinueGame();
        puzzle->AddMove(3);
        puzzle->ContinueAddItem(Random::Range(0, 4));
        Settle();
    }

    void PlayShot() {
        const int moves = puzzle->remainCount;
        const int64_t score = puzzle->mComboScore.score;
        const bool isBooster = puzzle->CurrentItemType() != 0;
        const auto used = std::ranges::count_if(
            ended, [](const std::string& event) { return event.starts_with("VELDRANE_USEITEM"); });
        Aim(Random::Range(12.0f, 168.0f));
        ASSERT_TRUE(Release()) << "the turn hangs";
        TakeEvents();
        EXPECT_EQ(puzzle->remainCount, moves - 1);
        EXPECT_GE(puzzle->mComboScore.score, score);
        const auto usedNow = std::ranges::count_if(
            ended, [](const std::string& event) { return event.starts_with("VELDRANE_USEITEM"); });
        EXPECT_EQ(usedNow - used, isBooster ? 1 : 0);
        if (puzzle->mIsGameState != GAME_STATE::PLAY) return;
        Settle();
    }

    // Checks the board once what the last turn set going has ended, whether play goes on after a shot or after a
    // continue: the bounce has settled, the falls have ended and their bonus is credited, and a shot turned away by a
    // shield has flown off and gone back to its pool. A creature's late move may have cleared the board meanwhile.
    void Settle() {
        RunSeconds(5);
        TakeEvents();
        if (puzzle->mIsGameState != GAME_STATE::PLAY) return;
        ASSERT_TRUE(IsAtRest());
        EXPECT_THAT(RestProblems(), IsEmpty());
        EXPECT_FALSE(puzzle->IsClear(false)) << "a cleared board at rest";
        if (puzzle->mComboScore.popCombo == -1) EXPECT_EQ(puzzle->mComboScore.dropCombo, -1);
    }

    int continues = 0;
    std::vector<std::string> ended;
    std::vector<std::string> stars;
};

TEST_P(RandomPlayTest, EveryShotOnTheFixtureLevelsEndsItsTurnOnASoundBoard) { PlayRandomly(FixtureLevels()); }

// The sample game's own levels, as its play screen loads them.
TEST_P(RandomPlayTest, EveryShotOnTheSampleLevelsEndsItsTurnOnASoundBoard) {
    BubbleGlobal::LoadPackage("NOVICE");
    const std::vector<BubbleData::LEVEL> levels = BubbleGlobal::GetLevels();
    ASSERT_FALSE(levels.empty());
    PlayRandomly(levels);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, testing::Values(1, 2, 3, 4, 5, 6));

}  // namespace
}  // namespace veldrane::test
