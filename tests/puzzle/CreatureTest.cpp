// The board's side of the creatures: the moves that their spells ask of the board.
#include "puzzle/PuzzleTest.h"

namespace veldrane::test {
namespace {

using testing::IsEmpty;

class CreatureTest : public PuzzleTest {
protected:
    // Stops a test at a wrong cell with a clear message, whether the cell is empty or holds
    // something that is not a creature.
    BubbleWidget& Creature(BlockPoint cell) {
        BubbleWidget* creature = board->Get(cell);
        if (!creature || !CrossBoard::GetCreature(*creature)) Fail("no creature at {}", cell.ToString());
        return *creature;
    }
};

TEST_F(CreatureTest, AJumpTakesTheCoverAndTheSpawnerOffTheBoard) {
    BubbleData::LEVEL level = Level({"G G G G G G G G G G", ".", "."}, {1}, {1});
    level.bubbles.push_back({4, 1, 0, BlackCat});
    level.covers.push_back({4, 1, 0, Rope});
    level.creators.push_back({4, 1, 0, Ladybird});
    Play(level);
    // Both are fetched before the jump, because the board no longer leads to them afterwards and
    // their state could not be checked.
    const Ref<BubbleWidget> cover = board->GetCover({4, 1});
    const Ref<BubbleWidget> spawner = board->GetCreator({4, 1});
    ASSERT_TRUE(cover && spawner);
    BubbleWidget& cat = Creature({4, 1});
    puzzle->BossAIBubble_Wing(cat);
    // The jump moves the cat in the grid at once, before any time has run, so its point and its
    // cell must already agree here.
    EXPECT_NE(cat.GetIsPoint(), BlockPoint(4, 1));
    EXPECT_EQ(board->Get(cat.GetIsPoint()), &cat);
    EXPECT_EQ(board->GetCover({4, 1}), nullptr);
    EXPECT_EQ(board->GetCreator({4, 1}), nullptr);
    EXPECT_FALSE(cover->GetGameObject().ActiveSelf());
    EXPECT_FALSE(spawner->GetGameObject().ActiveSelf());
    RunSeconds(2);
    EXPECT_THAT(RestProblems(), IsEmpty());
}

}  // namespace
}  // namespace veldrane::test
