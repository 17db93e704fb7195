// The measure of a package's curve: how often each player clears each level, over many tries from many seeds. It
// plays only when asked, as it takes minutes, and prints a table in Markdown:
//   VELDRANE_CURVE_TRIES   tries of each player at each level
//   VELDRANE_CURVE_SEED    the first seed (1); try t of level n plays from seed 1000 x (SEED + t) + n
//   VELDRANE_CURVE_LEVELS  the levels to play, as FIRST-LAST (all)
//   VELDRANE_CURVE_SHOTS   the shots of every level in place of its own: with plenty, the lines "needs LEVEL PLAYER
//                          N..." list the shots that each try took to clear it (-1 for a fail), from which a
//                          designer picks the level's shots
// With VELDRANE_LEVELS it measures another package. A level ends at its first fail: there is no continue.
#include "puzzle/LevelPlayers.h"

#include <array>

namespace veldrane::test {
namespace {

int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

struct Range {
    int first = 1;
    int last = 0;
};

Range LevelsToPlay(int count) {
    Range range{1, count};
    if (const char* value = std::getenv("VELDRANE_CURVE_LEVELS"); value && *value) {
        if (std::sscanf(value, "%d-%d", &range.first, &range.last) != 2) range.last = range.first;
    }
    range.first = std::max(range.first, 1);
    range.last = std::min(range.last, count);
    return range;
}

constexpr std::array<std::pair<Player, std::string_view>, 3> kPlayers{
    {{Player::Blind, "blind"}, {Player::Beginner, "beginner"}, {Player::Skilled, "skilled"}}};

class LevelCurveTest : public LevelPlayTest {
protected:
    // The shots that each try took to clear the level, or nothing for a fail.
    std::vector<std::optional<int>> Measure(Player player, const BubbleData::LEVEL& level, int number, int tries,
                                            int seed) {
        std::vector<std::optional<int>> needs;
        for (int t = 0; t < tries; ++t) {
            const uint64_t trySeed = 1000 * static_cast<uint64_t>(seed + t) + static_cast<uint64_t>(number);
            Start(level, number, trySeed);
            RandomStream chance(trySeed);
            needs.push_back(PlayOut(player, chance));
            TakeSounds();
            log.TakeWarnings();
        }
        return needs;
    }
};

TEST_F(LevelCurveTest, HowOftenEachPlayerClears) {
    const int tries = Setting("VELDRANE_CURVE_TRIES", 0);
    if (tries <= 0) GTEST_SKIP() << "VELDRANE_CURVE_TRIES sets the tries";
    const int seed = Setting("VELDRANE_CURVE_SEED", 1);
    const int shots = Setting("VELDRANE_CURVE_SHOTS", 0);
    const std::string package = LevelPackagePath();
    std::vector<BubbleData::LEVEL> levels = ReadPackage(package);
    const Range range = LevelsToPlay(static_cast<int>(levels.size()));

    fmt::print("{} tries a level from seed {}, {}\n", tries, seed, package);
    fmt::print("| level | colours | shots | blind | beginner | skilled (shots left) |\n|---|---|---|---|---|---|\n");
    for (int number = range.first; number <= range.last; ++number) {
        BubbleData::LEVEL& level = levels[static_cast<size_t>(number - 1)];
        if (shots > 0) level.boardCondition.moveCount = shots;
        std::string row =
            fmt::format("| {} | {} | {} |", number, level.boardCondition.color.size(), level.boardCondition.moveCount);
        for (const auto& [player, name] : kPlayers) {
            const std::vector<std::optional<int>> needs = Measure(player, level, number, tries, seed);
            const auto cleared = static_cast<int>(
                std::ranges::count_if(needs, [](const std::optional<int>& need) { return need.has_value(); }));
            row += fmt::format(" {:.0f}%", 100.0f * static_cast<float>(cleared) / static_cast<float>(tries));
            if (player == Player::Skilled) {
                int left = 0;
                for (const std::optional<int> need : needs) left += need ? level.boardCondition.moveCount - *need : 0;
                row += cleared ? fmt::format(" ({:.1f})", static_cast<float>(left) / static_cast<float>(cleared))
                               : std::string(" (-)");
            }
            row += " |";
            if (shots > 0) {
                std::string list;
                for (const std::optional<int> need : needs) list += fmt::format(" {}", need.value_or(-1));
                fmt::print("needs {} {}{}\n", number, name, list);
            }
        }
        fmt::print("{}\n", row);
        std::fflush(stdout);
    }
}

}  // namespace
}  // namespace veldrane::test
