// Every level of a package can be cleared: from its seed, the recorded shots clear it, and the level's star scores fit
// that clear. The package is the sample's unless VELDRANE_LEVELS names another; its shots are the file beside it.
//
// With VELDRANE_RECORD_SHOTS set, levels without shots are played by the skilled player instead, from one seed after
// the other until it clears them, and the shots that cleared them are written into the file. VELDRANE_PRINT_SCORES
// prints what each clear scored, and the star scores that would fit it.
#include "puzzle/LevelPlayers.h"

namespace veldrane::test {

namespace {

// What each shot left at the clear brings in its bonus.
constexpr int kBonusPerShot = 500;
// Seeds that a recording tries, one after the other, until the skilled player clears the level.
constexpr int kRecordingTries = 10;

class LevelClearTest : public LevelPlayTest {
protected:
    // One star for any clear, and three for one as good as the recorded shots, which a clear that spares only half
    // as many shots does not reach. The recorded clear's points before its bonus stand for a clear that spares none.
    void ExpectStarsFit(const BubbleData::LEVEL& level, int number, int shotsFired) const {
        const std::vector<int>& stars = level.boardCondition.starScore;
        ASSERT_EQ(stars.size(), size_t{3});
        const int score = puzzle->mComboScore.score;
        const int spare = level.boardCondition.moveCount - shotsFired;
        const int points = score - kBonusPerShot * spare;
        if (std::getenv("VELDRANE_PRINT_SCORES")) {
            const int bubbles = static_cast<int>(level.bubbles.size());
            const int base = points / 100 * 100;
            const auto bonus = [&](float share) { return kBonusPerShot * static_cast<int>(std::ceil(share * spare)); };
            const int three = base + bonus(0.75f);
            fmt::print("level {} shots {} spare {} points {} score {} fits [{}, {}, {}]\n", number, shotsFired, spare,
                       points, score, std::min(points, 10 * bubbles) * 4 / 5,
                       std::min(base + bonus(0.4f), three - kBonusPerShot / 2), three);
        }
        EXPECT_LE(stars[0], points) << "a clear that spares no shot earns no star";
        EXPECT_GE(score, stars[2]) << "the recorded clear earns fewer than three stars";
        EXPECT_LT(points + kBonusPerShot * (spare / 2), stars[2])
            << "a clear that spares half as many shots earns three";
    }
};

TEST_F(LevelClearTest, TheRecordedShotsClearEveryLevel) {
    const std::string package = LevelPackagePath();
    const std::vector<BubbleData::LEVEL> levels = ReadPackage(package);
    ASSERT_FALSE(levels.empty()) << package;
    RecordedClears clears = RecordedClears::Read(ClearsPath(package));
    const bool isRecording = std::getenv("VELDRANE_RECORD_SHOTS") != nullptr;
    bool recorded = false;
    RandomStream unused;

    for (int number = 1; number <= static_cast<int>(levels.size()); ++number) {
        const BubbleData::LEVEL& level = levels[static_cast<size_t>(number - 1)];
        SCOPED_TRACE(fmt::format("level {} of {}", number, package));
        const auto found = clears.levels.find(number);
        if (found == clears.levels.end() && !isRecording) {
            ADD_FAILURE() << "no shots are recorded in " << ClearsPath(package);
            continue;
        }
        // A turn that hangs, or a board with nowhere to shoot, ends the level there: it was not cleared.
        int shotsFired = 0;
        bool isCleared = false;
        if (found != clears.levels.end()) {
            Start(level, number, clears.LevelSeed(number, found->second.retry));
            bool isStuck = false;
            for (const BlockPoint cell : found->second.cells) {
                if (puzzle->mIsGameState != GAME_STATE::PLAY) break;
                AimAt(cell);
                ++shotsFired;
                isStuck = !Release();
                if (isStuck) break;
            }
            isCleared = !isStuck && WaitForTheEnd();
        } else {
            for (int retry = 0; retry < kRecordingTries && !isCleared; ++retry) {
                Start(level, number, clears.LevelSeed(number, retry));
                std::vector<BlockPoint> played;
                const std::optional<int> fired = PlayOut(Player::Skilled, unused, &played);
                // A clear on the last shot spares none, and no star scores can hold it to the rule: play on.
                isCleared = fired.has_value() && *fired < level.boardCondition.moveCount;
                shotsFired = fired.value_or(static_cast<int>(played.size()));
                if (isCleared) {
                    clears.levels[number] = {retry, played};
                    recorded = true;
                }
                TakeSounds();
            }
        }
        EXPECT_TRUE(isCleared) << "the level was not cleared, with " << puzzle->remainCount << " shots left and "
                               << Bubbles().size() << " bubbles after " << shotsFired << " shots";
        if (isCleared) ExpectStarsFit(level, number, shotsFired);
        TakeSounds();
    }
    if (recorded) clears.Write(ClearsPath(package));
}

}  // namespace
}  // namespace veldrane::test
