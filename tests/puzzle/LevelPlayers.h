// Players of a level package, and the package and its recorded clears as files. A package is the file that the level
// editor writes; its recorded clears lie beside it as `_NAME.clears.json` (the packer leaves files that start with an
// underscore out of the game), one row a level: the cells that the shots aim at, board rows counted from the top.
// VELDRANE_LEVELS names another package than the sample's.
#pragma once

#include "platform/core/Random.h"
#include "puzzle/PuzzleTest.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>

namespace veldrane::test {

// The package that the level tests play, and the file of its recorded clears.
inline std::string LevelPackagePath() {
    const char* path = std::getenv("VELDRANE_LEVELS");
    return path && *path ? path : VELDRANE_GAME_CONTENT "/bubble-package/novice_package.json";
}

inline std::string ClearsPath(const std::string& package) {
    const std::filesystem::path path(package);
    return (path.parent_path() / ("_" + path.stem().string() + ".clears.json")).string();
}

inline std::vector<BubbleData::LEVEL> ReadPackage(const std::string& path) {
    if (!Files::Exists(path)) Fail("no level package at {}", path);
    return BubbleData::Json::Deserialize(Files::Read(path));
}

// The shots that clear each level, by level number from 1, and the seed that they were recorded from. A level that
// the skilled player could not clear from its first seed is recorded from a later one, its `retry`.
struct RecordedClears {
    struct Clear {
        int retry = 0;
        std::vector<BlockPoint> cells;
    };
    uint64_t seed = 7;
    std::map<int, Clear> levels;

    static RecordedClears Read(const std::string& path) {
        RecordedClears clears;
        if (!Files::Exists(path)) return clears;
        const auto file = nlohmann::ordered_json::parse(Files::Read(path));
        clears.seed = file.at("seed").get<uint64_t>();
        for (const auto& row : file.at("levels")) {
            Clear& clear = clears.levels[row.at("level").get<int>()];
            clear.retry = row.value("retry", 0);
            for (const auto& cell : row.at("shots")) {
                clear.cells.push_back({cell.at(0).get<int>(), cell.at(1).get<int>()});
            }
        }
        return clears;
    }

    // One level to a line, so that a level recorded again shows as one changed line.
    void Write(const std::string& path) const {
        std::string text = fmt::format("{{\n  \"seed\": {},\n  \"levels\": [\n", seed);
        for (auto level = levels.begin(); level != levels.end(); ++level) {
            std::string cells;
            for (const BlockPoint cell : level->second.cells) {
                cells += fmt::format("{}[{}, {}]", cells.empty() ? "" : ", ", cell.x, cell.y);
            }
            const int retry = level->second.retry;
            text += fmt::format("    {{\"level\": {}, {}\"shots\": [{}]}}{}\n", level->first,
                                retry ? fmt::format("\"retry\": {}, ", retry) : "", cells,
                                std::next(level) == levels.end() ? "" : ",");
        }
        Files::Replace(path, text + "  ]\n}\n");
    }

    // The seed of the generator when a level opens: one for each level, so that a change to one leaves the others.
    uint64_t LevelSeed(int number, int retry) const {
        return seed * 100 + static_cast<uint64_t>(number - 1) + 1000 * static_cast<uint64_t>(retry);
    }
};

// The ways of playing that the tests and the measure of the levels' curve use.
enum class Player {
    Blind,     // every shot at a random angle, never looking
    Beginner,  // every shot at the lowest bubble of the shooter's colour
    Skilled,   // every shot where it bursts the largest group, or hurts a creature
};

class LevelPlayTest : public PuzzleTest {
protected:
    // Opens the level, numbered from 1, with the generator pinned to the seed.
    void Start(const BubbleData::LEVEL& level, int number, uint64_t seed) {
        BubbleGlobal::LevelIndex = number;
        Random::Pin(seed);
        Play(level);
    }

    // Fires one shot as the player would; false when the turn hangs or there is nowhere to shoot.
    bool Shoot(Player player, RandomStream& chance, std::vector<BlockPoint>* shots = nullptr) {
        if (player == Player::Blind) {
            AimAtAngle(chance.Range(kLowestAim, kHighestAim));
        } else {
            const std::optional<BlockPoint> target = player == Player::Skilled ? ChooseTarget() : LowestOfItsColour();
            if (!target) return false;
            AimAt(*target);
            if (shots) shots->push_back(*target);
        }
        return Release();
    }

    // Plays on until the level is over; the shots it took to clear it, or nothing when it failed.
    std::optional<int> PlayOut(Player player, RandomStream& chance, std::vector<BlockPoint>* shots = nullptr) {
        int fired = 0;
        while (puzzle->mIsGameState == GAME_STATE::PLAY) {
            if (!Shoot(player, chance, shots)) return std::nullopt;
            ++fired;
        }
        return WaitForTheEnd() ? std::optional(fired) : std::nullopt;
    }

    bool WaitForTheEnd() {
        for (int frame = 0; frame < 60 * 60; ++frame) {
            for (const std::string& event : events.Take()) {
                if (event == "VELDRANE_PUZZLE_CLEARED") return true;
                if (event == "VELDRANE_PUZZLE_FAIL") return false;
            }
            RunFrames();
        }
        return false;
    }

private:
    // The angles, in degrees, at which a finger in the aiming area can aim.
    static constexpr float kLowestAim = 22;
    static constexpr float kHighestAim = 158;
    // A shot this many cells from a creature, or nearer, hits it.
    static constexpr float kCreatureReach = 2.2f;

    void AimAtAngle(float degrees) {
        const float radians = degrees / kDegreesPerRadian;
        puzzle->SetShooterDirection(ShooterSpot() + Vec3(std::cos(radians), std::sin(radians), 0) * 100.0f,
                                    ShooterSpot());
        puzzle->SetParkingPosition();
    }

    bool Carries(BlockPoint cell, int colour) const {
        const BubbleWidget* bubble = board->Get(cell);
        if (!bubble) return false;
        const int t = bubble->mBubbleInfo.t;
        return (t == BubbleType::Normal || BubbleKinds::IsColorType(t)) &&
               ColorCode::Carries(bubble->mBubbleInfo.c, colour);
    }

    int ShooterColour() const { return ColorCode::Main(puzzle->mShooter->mBubbleInfo.c); }

    // The rows down to the free one below the lowest bubble, however far a chain hangs.
    int SearchRows() const { return board->GetHighY() + 2; }

    // The lowest bubble of the shooter's colour, the one a beginner sees first; else the lowest bubble of all.
    std::optional<BlockPoint> LowestOfItsColour() const {
        const int colour = ShooterColour();
        std::optional<BlockPoint> lowest;
        std::optional<BlockPoint> lowestOfAll;
        for (int y = 0; y < SearchRows(); ++y) {
            for (int x = 0; x < BubblesFooter::coordinate.mWidth; ++x) {
                const BlockPoint cell{x, y};
                if (!board->IsValidPoint(cell) || !board->Get(cell)) continue;
                lowestOfAll = cell;
                if (Carries(cell, colour)) lowest = cell;
            }
        }
        return lowest ? lowest : lowestOfAll;
    }

    // Leaves, and a cover that a burst cannot take, keep the bubble under them out of every match: a shot beside it
    // only strips the leaves.
    bool IsShielded(BlockPoint cell) const {
        const BubbleWidget* cover = board->GetCover(cell);
        return cover &&
               (cover->mBubbleInfo.t == BubbleType::Leaves || !BubbleKinds::IsDestroyType(cover->mBubbleInfo.t));
    }

    // The bubbles of that colour that a bubble parked in the cell would join, and whether a creature holds one.
    std::pair<int, bool> GroupAround(BlockPoint cell, int colour) const {
        std::set<std::pair<int, int>> seen{{cell.x, cell.y}};
        std::deque<BlockPoint> open{cell};
        int size = 0;
        bool isHeld = false;
        while (!open.empty()) {
            const BlockPoint at = open.front();
            open.pop_front();
            PointList next;
            BubblesFooter::GetNeighborPoints(at, next);
            for (const BlockPoint neighbour : next) {
                if (!board->IsValidPoint(neighbour) || !seen.insert({neighbour.x, neighbour.y}).second) continue;
                if (!Carries(neighbour, colour) || IsShielded(neighbour)) continue;
                ++size;
                isHeld = isHeld || board->Get(neighbour)->mBossAIObj;
                open.push_back(neighbour);
            }
        }
        return {size, isHeld};
    }

    // Whether a shot parked in the cell hits a creature: within two cells of it.
    bool HitsACreature(BlockPoint cell) const {
        const Vec3 at = BubblesFooter::CellPosition(cell);
        for (const Ref<BubbleWidget>& creature : board->mBossAIBubbles) {
            if (!creature) continue;
            const float cells =
                glm::length(Vec2(at - BubblesFooter::CellPosition(creature->GetIsPoint()))) / BubblesFooter::PixelSizeF;
            if (cells < kCreatureReach) return true;
        }
        return false;
    }

    // The aim, at the centre of a cell, whose shot lands where it hits a creature or makes the largest group, else
    // beside a bubble of its colour, to make a group for the next shot, else the lowest. A shot aimed at a cell often
    // flies past it, so what counts is the cell where it lands.
    std::optional<BlockPoint> ChooseTarget() {
        const int colour = ShooterColour();
        std::optional<BlockPoint> best;
        int bestScore = -1;
        const bool hasTree = std::ranges::any_of(board->mBossAIBubbles, [](const Ref<BubbleWidget>& creature) {
            return creature && creature->mBubbleInfo.t == BubbleType::Tree;
        });
        std::set<std::pair<int, int>> landings;
        for (int y = 0; y < SearchRows(); ++y) {
            for (int x = 0; x < BubblesFooter::coordinate.mWidth; ++x) {
                const BlockPoint aim{x, y};
                if (!board->IsValidPoint(aim)) continue;
                AimAt(aim);
                // A path without a free cell keeps the last parking cell: that aim cannot be fired usefully.
                const BlockPoint cell = puzzle->mParkingState.mParkingPoint;
                if (puzzle->mLeadMovePath.empty() || !landings.insert({cell.x, cell.y}).second) continue;
                const auto [group, isHeld] = GroupAround(cell, colour);
                const bool bursts = group >= 2;
                // The tree is hurt only through the bubbles in its hands, so feed it rather than clear round it.
                const int score = (bursts && isHeld ? 4000 : 0) +
                                  (hasTree && !bursts && HitsACreature(cell) ? 2500 : 0) +
                                  (!hasTree && HitsACreature(cell) ? 2000 : 0) +
                                  (bursts ? 1000 + group * 10 - cell.y : group * 200 + cell.y);
                if (score > bestScore) {
                    bestScore = score;
                    best = aim;
                }
            }
        }
        return best;
    }
};

}  // namespace veldrane::test
