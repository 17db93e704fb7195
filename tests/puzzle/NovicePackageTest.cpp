// The sample game's levels, as the build packed them: each must be a board that the puzzle can lay out and play.
#include "puzzle/level/BubbleGlobal.h"
#include "puzzle/level/BubbleKinds.h"
#include "support/GameContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace veldrane {
namespace {

constexpr int kLevels = 40;
constexpr int kCreatures = 9;

using Cell = std::pair<int, int>;

// Odd rows of a level file are shifted half a cell to the right, and one cell shorter.
int RowLength(int y) { return y % 2 == 1 ? 9 : 10; }

std::vector<Cell> Neighbours(Cell cell) {
    const auto [x, y] = cell;
    const int left = y % 2 == 1 ? x : x - 1;
    return {{x - 1, y}, {x + 1, y}, {left, y - 1}, {left + 1, y - 1}, {left, y + 1}, {left + 1, y + 1}};
}

bool TakesItsNeighbours(int t) {
    using namespace BubbleType;
    return IsOneOf<LargeBalloon, Tree, Owl, Snake>(t);
}

class NovicePackageTest : public testing::Test {
protected:
    NovicePackageTest() {
        test::StartGameContent();
        BubbleGlobal::LoadPackage("NOVICE");
    }
};

TEST_F(NovicePackageTest, HoldsFortyLevelsInOrder) {
    const auto& levels = BubbleGlobal::GetLevels();
    ASSERT_EQ(levels.size(), size_t{kLevels});
    for (int i = 0; i < kLevels; ++i) EXPECT_EQ(levels[i].key, fmt::format("NOVICE-{:02}", i + 1));
}

TEST_F(NovicePackageTest, EveryLevelIsABoardThatCanBeLaidOut) {
    for (const BubbleData::LEVEL& level : BubbleGlobal::GetLevels()) {
        SCOPED_TRACE(level.key);
        const BubbleData::BoardCondition& conditions = level.boardCondition;
        const std::set<int> colours(conditions.color.begin(), conditions.color.end());
        EXPECT_FALSE(colours.empty());
        EXPECT_TRUE(std::ranges::all_of(colours, [](int c) { return c >= 0 && c < 7; }));
        EXPECT_TRUE(std::ranges::all_of(conditions.startColor, [&](int c) { return colours.contains(c); }));
        ASSERT_EQ(conditions.starScore.size(), size_t{3});
        EXPECT_TRUE(std::ranges::is_sorted(conditions.starScore));
        EXPECT_GT(conditions.starScore[0], 0);
        EXPECT_GT(conditions.moveCount, 0);

        std::map<Cell, int> types;
        for (const BubbleData::Bubble& bubble : level.bubbles) {
            EXPECT_TRUE(bubble.y >= 0 && bubble.x >= 0 && bubble.x < RowLength(bubble.y))
                << bubble.x << "," << bubble.y;
            EXPECT_TRUE(types.emplace(Cell{bubble.x, bubble.y}, bubble.t).second)
                << "two at " << bubble.x << "," << bubble.y;
            // A plain bubble must be one that the shooter can match.
            if (bubble.t == BubbleType::Normal) EXPECT_TRUE(colours.contains(bubble.c)) << bubble.x << "," << bubble.y;
        }
        for (const auto& [cell, t] : types) {
            if (TakesItsNeighbours(t)) {
                for (const Cell& next : Neighbours(cell)) EXPECT_FALSE(types.contains(next)) << t << " is crowded";
            }
            if (t == BubbleType::Worm) {
                for (const auto& [other, _] : types) {
                    EXPECT_TRUE(other == cell || std::abs(other.second - cell.second) > 1) << "the worm is crowded";
                }
            }
        }
        for (const auto* layer : {&level.covers, &level.creators}) {
            for (const BubbleData::Bubble& item : *layer) {
                EXPECT_TRUE(types.contains({item.x, item.y}))
                    << item.t << " over nothing at " << item.x << "," << item.y;
            }
        }
        EXPECT_TRUE(
            std::ranges::all_of(level.covers, [](const auto& item) { return BubbleKinds::IsCoverType(item.t); }));
        EXPECT_TRUE(
            std::ranges::all_of(level.creators, [](const auto& item) { return BubbleKinds::IsCreatorType(item.t); }));

        const bool hasGatekeeper =
            std::ranges::any_of(level.bubbles, [](const auto& item) { return BubbleKinds::IsGateKeeperType(item.t); });
        EXPECT_EQ(level.rubberDuckCount > 0, hasGatekeeper);
    }
}

// Each creature has a level of its own to be met in.
TEST_F(NovicePackageTest, BringsInTheCreaturesOneAtATime) {
    std::map<int, int> firstLevelOf;
    for (const BubbleData::LEVEL& level : BubbleGlobal::GetLevels()) {
        int creatures = 0;
        for (const BubbleData::Bubble& bubble : level.bubbles) {
            if (bubble.t < BubbleType::BlackCat || bubble.t > BubbleType::Spider) continue;
            ++creatures;
            firstLevelOf.try_emplace(bubble.t, level.num);
        }
        EXPECT_LE(creatures, 1) << level.key;
    }
    EXPECT_EQ(firstLevelOf.size(), size_t{kCreatures});
}

}  // namespace
}  // namespace veldrane
