// Every level of the sample game's package can be cleared: from its seed, the recorded shots clear it, and the
// level's star scores fit that clear (VELDRANE_PRINT_SCORES prints what it scored).
//
// With VELDRANE_RECORD_SHOTS set, levels without shots are played by a simple player instead (it aims where the
// shooter's colour makes the largest group), and the shots that cleared them are printed as rows for kShots.
#include "platform/core/Random.h"
#include "puzzle/PuzzleTest.h"

#include <cstdlib>
#include <deque>

namespace veldrane::test {
namespace {

constexpr int kLevels = 40;
constexpr uint64_t kSeed = 7;
constexpr int kSearchRows = 24;
// A shot this many cells from a creature, or nearer, hits it.
constexpr float kCreatureReach = 2.2f;
// What each shot left at the clear brings in its bonus.
constexpr int kBonusPerShot = 500;

struct Shots {
    int level;
    std::vector<BlockPoint> cells;
};

// The cells that the shots aim at, board rows counted from the top, in order.
const std::vector<Shots> kShots = {
    {1, {{2, 4}, {2, 2}, {5, 2}}},
    {2, {{4, 0}, {5, 0}}},
    {3, {{4, 7}, {8, 4}, {3, 2}, {5, 2}}},
    {4, {{1, 6}, {6, 7}, {4, 6}, {0, 6}, {4, 4}, {3, 5}, {3, 4}, {0, 4}, {0, 2}}},
    {5, {{5, 4}, {4, 3}, {9, 3}, {1, 2}, {5, 3}, {1, 0}}},
    {6, {{0, 5}, {0, 4}, {0, 2}}},
    {7, {{0, 8}, {4, 7}, {5, 8}, {0, 6}, {6, 8}, {6, 6}, {6, 4}, {7, 2}}},
    {8, {{5, 4}, {6, 3}, {8, 2}, {4, 2}, {4, 5}, {8, 0}, {3, 5}}},
    {9, {{1, 7}, {8, 6}}},
    {10, {{4, 5}, {1, 5}, {4, 4}, {0, 3}, {0, 4}, {0, 5}, {4, 3}, {0, 6}, {0, 7}, {1, 3},
          {4, 3}, {4, 4}, {0, 2}, {1, 2}, {4, 1}, {0, 1}, {0, 2}, {1, 1}, {4, 1}, {2, 0}}},
    {11, {{0, 6}, {8, 4}, {0, 5}, {0, 4}, {0, 3}, {0, 2}}},
    {12, {{2, 8}, {1, 3}, {3, 1}}},
    {13, {{0, 5}, {0, 4}, {2, 4}, {0, 5}, {3, 3}, {0, 2}, {0, 1}}},
    {14, {{1, 6}, {2, 6}, {3, 5}, {6, 5}, {0, 4}, {1, 4}, {3, 3}, {2, 0}, {6, 0}}},
    {15, {{4, 8}, {2, 4}, {2, 4}}},
    {16, {{0, 8}, {3, 8}, {3, 5}, {3, 6}, {1, 3}}},
    {17, {{0, 8}, {2, 4}, {3, 3}, {1, 2}, {8, 0}}},
    {18, {{0, 6}, {0, 5}, {1, 5}, {0, 4}, {0, 3}, {0, 2}}},
    {19, {{0, 6}, {0, 5}, {0, 4}, {3, 3}, {6, 0}, {6, 1}, {1, 2}}},
    {20, {{1, 6}, {5, 6}, {0, 6}, {0, 5}, {4, 5}, {0, 6}, {3, 4}, {0, 3}, {1, 3}, {0, 2}}},
    {21, {{3, 7}, {0, 6}, {4, 5}}},
    {22, {{0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 4}, {3, 3}, {3, 2}, {5, 0}, {1, 3}, {0, 3}, {2, 0}}},
    {23, {{0, 6}, {0, 5}, {1, 5}, {0, 4}, {0, 5}, {1, 4}, {0, 3}, {0, 2}}},
    {24, {{3, 7}, {5, 6}, {5, 4}, {5, 4}, {4, 1}}},
    {25, {{3, 7}, {3, 8}, {0, 6}, {0, 5}, {0, 6}, {1, 5}, {0, 4}, {0, 5}, {1, 4}, {3, 4}, {1, 3}, {4, 1}}},
    {26, {{1, 6}, {5, 6}, {0, 6}, {0, 5}, {0, 6}, {0, 7}, {1, 5}, {3, 5}, {3, 6}, {4, 7},
          {4, 8}, {1, 4}, {4, 5}, {4, 6}, {6, 5}, {5, 6}, {7, 5}, {6, 5}, {0, 4}, {5, 6},
          {0, 3}, {3, 4}, {7, 5}, {0, 2}, {6, 3}, {0, 1}, {4, 3}, {5, 2}, {4, 0}}},
    {27, {{4, 8}, {3, 7}, {3, 7}, {1, 5}, {4, 2}}},
    {28, {{1, 7}, {5, 7}, {0, 7}, {0, 6}, {1, 6}, {2, 5}, {5, 5}, {7, 5}, {6, 5}, {0, 2}, {1, 2}, {0, 1}}},
    {29, {{3, 7}, {1, 6}, {5, 6}, {4, 6}, {4, 5}, {5, 6}, {0, 4}, {1, 4}, {5, 3}, {4, 2}}},
    {30, {{3, 7}, {5, 6}, {0, 6}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {4, 5}, {1, 5}, {3, 2}, {3, 3},
          {5, 5}, {5, 4}, {6, 4}, {3, 2}, {6, 0}, {0, 1}, {3, 0}, {1, 0}, {8, 1}, {7, 0}}},
    {31, {{8, 5}, {0, 6}, {8, 3}, {5, 4}, {6, 2}, {4, 1}}},
    {32, {{1, 6}, {0, 6}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, {3, 5}, {1, 7}, {1, 5}, {3, 5},
          {3, 6}, {4, 7}, {0, 4}, {4, 3}, {7, 4}, {7, 3}, {0, 3}, {8, 1}, {0, 1}, {1, 0}}},
    {33,
     {{1, 6},
      {4, 5},
      {3, 5},
      {4, 5},
      {5, 5},
      {0, 5},
      {0, 4},
      {2, 3},
      {5, 4},
      {5, 5},
      {5, 2},
      {3, 6},
      {4, 5},
      {5, 5},
      {3, 6},
      {4, 5},
      {2, 4},
      {3, 5}}},
    {34, {{3, 7}, {0, 6}, {0, 5}, {0, 4}, {0, 5}, {5, 4}, {5, 3}, {0, 2}, {0, 3}, {3, 2}, {3, 1}}},
    {35, {{0, 6}, {0, 5}, {1, 5}, {0, 4}, {8, 4}, {3, 3}, {2, 2}}},
    {36,
     {{3, 7},
      {5, 6},
      {5, 5},
      {0, 6},
      {3, 5},
      {4, 5},
      {0, 5},
      {3, 6},
      {0, 4},
      {2, 3},
      {4, 7},
      {4, 8},
      {6, 5},
      {4, 9},
      {6, 4},
      {6, 3}}},
    {37, {{4, 7}, {5, 8}, {6, 8}, {3, 7}, {4, 7}, {3, 2}}},
    {38,
     {{5, 6},
      {1, 6},
      {4, 5},
      {4, 5},
      {0, 6},
      {0, 7},
      {0, 8},
      {0, 9},
      {1, 7},
      {4, 6},
      {5, 4},
      {5, 4},
      {5, 5},
      {6, 3},
      {6, 3},
      {5, 5}}},
    {39, {{1, 7}, {5, 7}, {1, 7}, {2, 5}, {3, 3}, {6, 3}}},
    {40, {{2, 8}, {3, 9}, {5, 7}, {3, 10}, {4, 7}, {4, 6}, {4, 11}, {1, 7}, {0, 7}, {4, 5}}},
};

class NoviceClearTest : public PuzzleTest {
protected:
    bool Carries(BlockPoint cell, int colour) const {
        const BubbleWidget* bubble = board->Get(cell);
        if (!bubble) return false;
        const int t = bubble->mBubbleInfo.t;
        return (t == BubbleType::Normal || BubbleKinds::IsColorType(t)) &&
               ColorCode::Carries(bubble->mBubbleInfo.c, colour);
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
                if (!Carries(neighbour, colour)) continue;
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

    // The reachable free cell where the shot hits a creature or makes the largest group, else the lowest one.
    std::optional<BlockPoint> ChooseTarget() {
        const int colour = ColorCode::Main(puzzle->mShooter->mBubbleInfo.c);
        std::optional<BlockPoint> best;
        int bestScore = -1;
        const bool hasTree = std::ranges::any_of(board->mBossAIBubbles, [](const Ref<BubbleWidget>& creature) {
            return creature && creature->mBubbleInfo.t == BubbleType::Tree;
        });
        for (int y = 0; y < kSearchRows; ++y) {
            for (int x = 0; x < BubblesFooter::coordinate.mWidth; ++x) {
                const BlockPoint cell{x, y};
                if (!board->IsValidPoint(cell) || board->Get(cell)) continue;
                AimAt(cell);
                if (puzzle->mParkingState.mParkingPoint != cell) continue;
                const auto [group, isHeld] = GroupAround(cell, colour);
                const bool bursts = group >= 2;
                // The tree is hurt only through the bubbles in its hands, so feed it rather than clear round it.
                const int score = (bursts && isHeld ? 4000 : 0) +
                                  (hasTree && !bursts && HitsACreature(cell) ? 2500 : 0) +
                                  (!hasTree && HitsACreature(cell) ? 2000 : 0) + (bursts ? 1000 + group * 10 - y : y);
                if (score > bestScore) {
                    bestScore = score;
                    best = cell;
                }
            }
        }
        return best;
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

    // One star for any clear, and three for one as good as the recorded shots, which a clear that spares only half
    // as many shots does not reach. The recorded clear's points before its bonus stand for a clear that spares none.
    void ExpectStarsFit(const BubbleData::LEVEL& level, int shotsFired) const {
        const std::vector<int>& stars = level.boardCondition.starScore;
        ASSERT_EQ(stars.size(), size_t{3});
        const int score = puzzle->mComboScore.score;
        const int spare = level.boardCondition.moveCount - shotsFired;
        const int points = score - kBonusPerShot * spare;
        if (std::getenv("VELDRANE_PRINT_SCORES")) {
            fmt::print("level {} shots {} spare {} points {} score {}\n", level.num + 1, shotsFired, spare, points,
                       score);
        }
        EXPECT_LE(stars[0], points) << "a clear that spares no shot earns no star";
        EXPECT_GE(score, stars[2]) << "the recorded clear earns fewer than three stars";
        EXPECT_LT(points + kBonusPerShot * (spare / 2), stars[2])
            << "a clear that spares half as many shots earns three";
    }

    void Start(const BubbleData::LEVEL& level) {
        BubbleGlobal::LevelIndex = level.num + 1;
        Random::Pin(kSeed * 100 + static_cast<uint64_t>(level.num));
        Play(level);
    }
};

TEST_F(NoviceClearTest, TheRecordedShotsClearEveryLevel) {
    BubbleGlobal::LoadPackage("NOVICE");
    const std::vector<BubbleData::LEVEL> levels = BubbleGlobal::GetLevels();
    ASSERT_EQ(levels.size(), size_t{kLevels});
    const bool isRecording = std::getenv("VELDRANE_RECORD_SHOTS") != nullptr;

    for (const BubbleData::LEVEL& level : levels) {
        const int number = level.num + 1;
        SCOPED_TRACE(fmt::format("level {}", number));
        const auto recorded = std::ranges::find(kShots, number, &Shots::level);
        if (recorded == kShots.end() && !isRecording) {
            ADD_FAILURE() << "no shots are recorded";
            continue;
        }
        Start(level);
        std::vector<BlockPoint> shots;
        int shotsFired = 0;
        if (recorded != kShots.end()) {
            for (const BlockPoint cell : recorded->cells) {
                if (puzzle->mIsGameState != GAME_STATE::PLAY) break;
                AimAt(cell);
                ASSERT_TRUE(Release()) << "the turn hangs";
                ++shotsFired;
            }
        } else {
            while (puzzle->mIsGameState == GAME_STATE::PLAY) {
                const std::optional<BlockPoint> target = ChooseTarget();
                ASSERT_TRUE(target) << "nowhere to shoot";
                AimAt(*target);
                shots.push_back(*target);
                ASSERT_TRUE(Release()) << "the turn hangs";
                ++shotsFired;
            }
        }
        const bool isCleared = WaitForTheEnd();
        if (!isCleared) {
            for (const Cell& cell : Bubbles()) fmt::print("left {} {} c{} t{}\n", cell.x, cell.y, cell.c, cell.t);
        }
        EXPECT_TRUE(isCleared) << "the level was not cleared, with " << puzzle->remainCount << " shots left and "
                               << Bubbles().size() << " bubbles after " << shots.size() << " shots";
        if (isCleared) ExpectStarsFit(level, shotsFired);
        if (isCleared && !shots.empty()) {
            std::string row = fmt::format("    {{{}, {{", number);
            for (const BlockPoint cell : shots) row += fmt::format("{{{}, {}}}, ", cell.x, cell.y);
            fmt::print("{}}}}},\n", row.substr(0, row.size() - 2));
        }
        TakeSounds();
    }
}

}  // namespace
}  // namespace veldrane::test
