/*
 * Drives the creatures that ride on bubbles through turns, hits, deaths and reuse, over a real
 * grid. A test fills rows, adds a carrier, fetches the creature from its decoration, and then
 * calls SpellCast and Hitted in the controller's place, stepping time so that each spell can play
 * out. Spells and jumps are told by their sound numbers, and damage by the life bar. Since
 * creatures count their turns, the number and order of the calls matter, and an extra turn shifts
 * what follows.
 */
#include "boardview/BoardViewTest.h"
#include "boardview/creatures/BossAIFaceHandler.h"
#include "boardview/creatures/FireflyAIHandler.h"
#include "boardview/creatures/OwlAIHandler.h"
#include "boardview/creatures/SnakeAIHandler.h"
#include "boardview/creatures/TreeDemonAIHandler.h"
#include "boardview/creatures/WormAIHandler.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/controls/Slider.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/BubblePool.h"
#include "puzzle/board/CrossBoard.h"
#include "services/GameDefine.h"

namespace veldrane::test {
namespace {

using namespace BubbleType;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// A quarter of a creature's life: one hit takes the bar from 1 to 0.75.
constexpr int kDamage = 25;

// A live controller over an empty board, which the creatures' spells and jumps can work on. It is never in a turn:
// the tests play the core's part and call the creatures themselves.
class CreaturesTest : public BoardViewTest {
protected:
    CreaturesTest() {
        GameObject& object = Spawn(R"({
            "components": {"BubblePuzzle": {"kCrossControl": "", "kDIRECTION": "Dir", "kRadishBoard": "Radish"},
                           "CrossBoard": {}},
            "children": [{"name": "Dir"}, {"name": "Radish"}]})");
        puzzle = object.RequireComponent<BubblePuzzle>();
        // Where the bubbles are, as in the puzzle's screen.
        object.GetTransform().SetParent(board->GetTransform().Parent(), KeepPose::Local);
        object.GetTransform().SetLocalPosition(board->GetTransform().LocalPosition());
        grid = puzzle->grid;
        // Bubbles, effects and falls share one parent here, so whatever a test leaves behind shows
        // up as a child of the board.
        grid->TopSticker = grid->drawBoard = puzzle->kEffectBoard = puzzle->kGreatBoard = puzzle->kDropPosition = board;
        grid->Init();
        grid->mDrawArea = {0, 0, 720, 1100};
        puzzle->mCurrentLevel.boardCondition.color = {0, 1, 2};
        // This setting is global and not part of the fixture, so it is written again for each
        // test.
        GameDefine::attackSpin = kDamage;
    }

    // Bubbles are made through the grid, so that Get, Destroy and the creatures' spells can find
    // them by cell.
    BubbleWidget& Add(int x, int y, int type, int color = 0) {
        static constexpr std::array kColors{0, 1, 2};
        return *grid->Create({x, y, color, type}, kColors, false, 0, y);
    }
    template <class T = EntityAIHandler>
    T& Creature(const BubbleWidget& carrier) {
        // A missing creature throws, so the test stops with a clear message and no null reference
        // gets out.
        T* creature = carrier.Decoration<T>();
        if (!creature) throw std::runtime_error("no creature on the carrier");
        return *creature;
    }
    // A row of plain bubbles, so that the board has something to work on.
    void Fill(int y, int color = 1) {
        for (int x = 0; x < BubblesFooter::coordinate.mWidth; ++x) {
            // Cells off the board and cells already taken are skipped, so a fill replaces nothing.
            if (grid->IsValidPoint(x, y) && !grid->Get(x, y)) Add(x, y, Normal, color);
        }
    }
    // One turn of the creature, and the time that its spell or jump takes.
    std::vector<int> Turn(EntityAIHandler& creature) {
        // The returned sounds include those made before the turn and not yet taken, such as that
        // of a hit. Call TakeSounds first where only the turn itself is to be judged.
        creature.SpellCast();
        RunSeconds(1.7f);
        return TakeSounds();
    }
    static float Life(const EntityAIHandler& creature) { return creature.mLifeBar->Value(); }

    Ref<BubblePuzzle> puzzle;
    Ref<CrossBoard> grid;
};

// The nine kinds, apart on a board of 16 rows, and their widths in cells and pixels.
constexpr struct {
    int type, x, y;
    // The expected width is cells times the cell size plus extra: the tree covers three cells less
    // 10 pixels, the spider two cells and 16 more.
    float cells, extra;
} kEveryKind[] = {
    {BlackCat, 1, 1, 1.8f, 0}, {Dog, 4, 1, 2, 0},       {Sparrow, 7, 1, 2, 0}, {Tree, 1, 5, 3, -10}, {Owl, 4, 5, 3, 0},
    {Snake, 7, 5, 3, 0},       {Glowworm, 1, 9, 2, 16}, {Spider, 4, 9, 2, 16}, {Worm, 5, 13, 3, 0},
};

TEST_F(CreaturesTest, EveryKindStandsOnItsCarrierAtItsSizeAndCasts) {
    for (int y = 0; y < 16; ++y) Fill(y, y % 3);
    std::vector<Ref<EntityAIHandler>> creatures;
    for (const auto& kind : kEveryKind) {
        EntityAIHandler& creature = Creature(Add(kind.x, kind.y, kind.type));
        creatures.emplace_back(creature);
        EXPECT_TRUE(creature.mSprite->HasSprite()) << kind.type;
        EXPECT_FLOAT_EQ(Life(creature), 1) << kind.type;
        EXPECT_TRUE(creature.mLifeBar->GetGameObject().ActiveSelf()) << kind.type;
        // The picture keeps its own width and the creature's scale fits it to the board, so only
        // the product can be compared with cells.
        const float width = static_cast<float>(creature.mSprite->Width()) * creature.GetTransform().LocalScale().x;
        EXPECT_NEAR(width, kind.cells * BubblesFooter::PixelSizeF + kind.extra, 0.01f) << kind.type;
        EXPECT_EQ(creature.GetIsBubbleType(), kind.type);
    }
    RunSeconds(1);
    Screenshot("creatures");

    // InitBoard comes once the whole board stands, as it lets a creature look at what surrounds
    // it; the owl, for one, has its neighbours marked after it.
    for (const Ref<EntityAIHandler>& creature : creatures) creature->InitBoard();
    for (int turn = 0; turn < 3; ++turn) {
        for (const Ref<EntityAIHandler>& creature : creatures) creature->SpellCast();
        // Cat, dog and spider first cast on their third turn, so after that one only 0.3 s pass
        // and the picture catches the spells half way.
        RunSeconds(turn < 2 ? 1.5f : 0.3f);
    }
    Screenshot("creatures-casting");
    RunSeconds(2);
    Screenshot("creatures-after-casting");
    TakeSounds();
}

TEST_F(CreaturesTest, IdleCreaturesAllocateNothing) {
    for (int y = 0; y < 16; ++y) Fill(y, y % 3);
    for (const auto& kind : kEveryKind) Add(kind.x, kind.y, kind.type);
    // No turns are given, so only idle animation runs. The first 20 seconds take up the one-off
    // allocations.
    RunSeconds(20);
    const size_t before = AllocationCount();
    RunSeconds(5);
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(CreaturesTest, ALevelLoadInTheMiddleOfTheSpellsLeavesNothingOut) {
    // The controller's guide dots stay handed out for as long as it lives.
    const int guideDots = PrefabPoolExtensions::HandedOutCount();
    for (int y = 0; y < 16; ++y) Fill(y, y % 3);
    std::vector<Ref<EntityAIHandler>> creatures;
    for (const auto& kind : kEveryKind) creatures.emplace_back(Creature(Add(kind.x, kind.y, kind.type)));
    for (const Ref<EntityAIHandler>& creature : creatures) creature->InitBoard();
    // The last wait is cut to 0.35 s, so that the clearing below falls in the middle of the third
    // turn's spells.
    for (const float seconds : {1.5f, 1.5f, 0.35f}) {
        for (const Ref<EntityAIHandler>& creature : creatures) creature->SpellCast();
        RunSeconds(seconds);
    }
    // As a level load does, with the bubbles, the effects and the falls on one layer.
    puzzle->StopAllRoutines();
    // The controller's routines are stopped before this, so none of them can put a bubble back
    // while the layer is cleared.
    RecycleBubblesUnder(board.Get());
    EmptyBoard();
    grid->ClearRecycleBubble();
    // Five seconds give a forgotten routine time to show itself, by a new child on the board or an
    // object still handed out.
    RunSeconds(5);
    EXPECT_EQ(board->GetTransform().ChildCount(), 0);
    EXPECT_EQ(PrefabPoolExtensions::HandedOutCount(), guideDots);
    TakeSounds();
}

TEST_F(CreaturesTest, HoppersCastAndJumpOnTheirPeriodsAndAnswerAHitWithAJump) {
    constexpr int kJump = 801;
    // A cast is due every third turn, and a jump on the fifth turn without a cast. For the cat
    // turns 1, 2, 4, 5 and 7 count, so it jumps on 7, and then on 14. A hit before turn 3 makes it
    // jump at once; the cast due then moves to 4, and turns 5, 6, 8, 9 and 11 lead to the jump on
    // 11. A spider with three webs never casts, so all its turns count and it jumps on 5 and 10.
    const struct {
        int type, ropes, hitBefore, castSound;
        std::vector<int> casts, jumps;
    } cases[] = {
        {BlackCat, 0, 0, 804, {3, 6, 9, 12}, {7, 14}},
        {BlackCat, 0, 3, 804, {4, 7, 10, 13}, {3, 11}},
        {Dog, 0, 0, 811, {3, 6, 9, 12}, {7, 14}},
        // Its own webs count: after three it spins no more.
        {Spider, 0, 0, 812, {3, 6, 9}, {7, 13}},
        {Spider, 3, 0, 812, {}, {5, 10}},
    };
    for (const auto& [type, ropes, hitBefore, castSound, casts, jumps] : cases) {
        EmptyBoard();
        grid->Init();
        for (int y = 0; y < 5; ++y) Fill(y);
        for (int x = 0; x < ropes; ++x) Add(x, 0, Rope);
        const Ref<EntityAIHandler> creature = Creature(Add(4, 3, type));
        std::vector<int> cast, jumped;
        for (int turn = 1; turn <= 14; ++turn) {
            // Turns are counted from 1, so a hitBefore of 0 means no hit at all.
            if (turn == hitBefore) creature->Hitted(kDamage);
            const std::vector<int> sounds = Turn(*creature);
            // A turn can bring other sounds as well, that of the hit among them, so the cast and
            // the jump are looked for one by one.
            if (std::ranges::count(sounds, castSound)) cast.push_back(turn);
            if (std::ranges::count(sounds, kJump)) jumped.push_back(turn);
        }
        EXPECT_EQ(cast, casts) << type << " hit before turn " << hitBefore << " with " << ropes << " ropes";
        EXPECT_EQ(jumped, jumps) << type << " hit before turn " << hitBefore << " with " << ropes << " ropes";
    }
}

TEST_F(CreaturesTest, ASparrowInFlightLetsItsTurnPass) {
    for (int y = 0; y < 5; ++y) Fill(y);
    BubbleWidget& carrier = Add(4, 3, Sparrow);
    EntityAIHandler& sparrow = Creature(carrier);
    constexpr int kSwap = 602;
    std::vector<int> swaps;
    for (int turn = 1; turn <= 4; ++turn) {
        // The carrier is in flight for turn 3 only. That turn must bring no swap, and the one swap
        // of the four turns comes at turn 4, when the bird is at rest again.
        carrier.mBubbleState = turn == 3 ? BubbleState::Fly : BubbleState::Stay;
        if (std::ranges::count(Turn(sparrow), kSwap)) swaps.push_back(turn);
    }
    EXPECT_THAT(swaps, ElementsAre(4));
}

TEST_F(CreaturesTest, AWormHopsOnlyWhereTheCellBeyondItsHeadIsOnTheBoard) {
    for (int y = 0; y < 4; ++y) Fill(y);
    const auto& left = Creature<WormAIHandler>(Add(1, 2, Worm));
    // A hop that is refused gives back the worm's own cell. From column 1 an offset of 2 leads to
    // column 3, while -2 would lead to column -1 and so gives 1.
    const struct {
        int offset, column;
    } fromColumnOne[] = {{-2, 1}, {-3, 1}, {-4, 1}, {2, 3}, {3, 4}, {4, 5}};
    for (const auto& [offset, column] : fromColumnOne) {
        EXPECT_EQ(left.CheckJumpPoint(offset), (BlockPoint{column, 2})) << offset;
    }
    EmptyBoard();
    grid->Init();
    for (int y = 0; y < 4; ++y) Fill(y);
    const auto& right = Creature<WormAIHandler>(Add(7, 2, Worm));
    // On this side an offset of 2 would lead to column 9. It is refused because the cell beyond
    // the head has to be on the board too, not just the worm's own.
    const struct {
        int offset, column;
    } fromColumnSeven[] = {{2, 7}, {3, 7}, {-2, 5}, {-4, 3}};
    for (const auto& [offset, column] : fromColumnSeven) {
        EXPECT_EQ(right.CheckJumpPoint(offset), (BlockPoint{column, 2})) << offset;
    }
}

TEST_F(CreaturesTest, AWormLaysNoMoreBubblesThanTheRowBelowHasRoomFor) {
    for (int y = 0; y < 5; ++y) Fill(y);
    BubbleWidget& carrier = Add(5, 2, Worm);
    // Destroy takes the bubble out of the grid and hands it back, and RecycleBubble then returns
    // the widget to its pool. The two holes are all the room that row 4 has for new bubbles.
    for (const int x : {3, 6}) RecycleBubble(grid->Destroy({x, 4}));
    EntityAIHandler& worm = Creature(carrier);
    Turn(worm);
    Turn(worm);
    // The third turn is the one that lays. It is stepped by hand instead of through Turn, so that
    // a picture can be taken after 0.1 s.
    worm.SpellCast();
    RunSeconds(0.1f);
    Screenshot("worm-laying");
    RunSeconds(1.6f);
    for (int x = 0; x < BubblesFooter::coordinate.mWidth; ++x) {
        if (!grid->IsValidPoint(x, 4)) continue;
        ASSERT_TRUE(grid->Get(x, 4)) << x;
        // A full scale shows that the laid bubbles finished growing, and that the old ones in the
        // row were left as they were.
        EXPECT_EQ(grid->Get(x, 4)->GetTransform().LocalScale(), Vec3(1)) << x;
    }
}

TEST_F(CreaturesTest, AWormTakenAwayWhileItLaysLeavesItsLineWholeOnTheBoard) {
    for (int y = 0; y < 5; ++y) Fill(y);
    BubbleWidget& carrier = Add(5, 2, Worm);
    for (const int x : {1, 3, 6, 8}) RecycleBubble(grid->Destroy({x, 4}));
    EntityAIHandler& worm = Creature(carrier);
    Turn(worm);
    Turn(worm);
    worm.SpellCast();
    // The first bubble is in flight, the other three not yet.
    RunSeconds(0.1f);
    // The carrier goes while the worm's routine is under way, so the rest of the line can no
    // longer depend on the worm to finish it.
    RecycleBubble(grid->Destroy(carrier.GetIsPoint()));
    RunSeconds(1);
    for (const int x : {1, 3, 6, 8}) {
        // All four holes must be filled, including the three whose bubbles had not set out, and
        // each bubble must be at rest in its cell as if the laying had run to its end.
        const BubbleWidget* laid = grid->Get(x, 4);
        ASSERT_TRUE(laid) << x;
        EXPECT_EQ(laid->GetTransform().LocalScale(), Vec3(1)) << x;
        EXPECT_EQ(laid->GetTransform().LocalPosition(), BubblesFooter::CellPosition({x, 4})) << x;
        EXPECT_EQ(laid->mBubbleState, BubbleState::Stay) << x;
        // Column 0 was never emptied, so its bubble gives the depth that a settled bubble of this
        // row has.
        EXPECT_EQ(laid->mDepthOffset, grid->Get(0, 4)->mDepthOffset) << x;
    }
    TakeSounds();
}

TEST_F(CreaturesTest, AFatalHitLeavesNoLifeAndTheDeathTakesTheCarrierAway) {
    Fill(0);
    BubbleWidget& carrier = Add(4, 1, BlackCat);
    EntityAIHandler& cat = Creature(carrier);
    cat.Hitted(kDamage);
    EXPECT_FLOAT_EQ(Life(cat), 0.75f);
    // The hit is far larger than the 75 that is left; the bar must stop at 0 and be hidden.
    cat.Hitted(1000);
    EXPECT_TRUE(cat.IsDead());
    EXPECT_FLOAT_EQ(Life(cat), 0);
    EXPECT_FALSE(cat.mLifeBar->GetGameObject().ActiveSelf());
    // Its turns pass it by from now on.
    RunSeconds(0.5f);
    Screenshot("cat-dying");
    TakeSounds();
    // Earlier sounds have just been taken, so the single 802 expected below is the end of the
    // death, and this cast must add nothing to it.
    cat.SpellCast();
    RunSeconds(0.6f);
    EXPECT_FALSE(carrier.GetGameObject().ActiveSelf());
    EXPECT_THAT(TakeSounds(), ElementsAre(802));
}

TEST_F(CreaturesTest, ACreatureRecycledWhileDyingStartsItsNextLifeStill) {
    Fill(0);
    EntityAIHandler& first = Creature(Add(4, 1, Dog));
    first.Hitted(1000);
    // The death is still playing after 0.3 s, so the dog goes back to its pool in the middle of
    // it.
    RunSeconds(0.3f);
    EmptyBoard();
    grid->Init();
    Fill(0);
    const EntityAIHandler& second = Creature(Add(4, 1, Dog));
    // The position is noted before time runs. A shake or tint left over from the first life would
    // move or colour the sprite during the next second.
    const Vec3 rest = second.mSprite->GetTransform().LocalPosition();
    RunSeconds(1);
    EXPECT_EQ(second.mSprite->GetTransform().LocalPosition(), rest);
    EXPECT_EQ(second.mSprite->GetColor(), kWhite);
    EXPECT_FALSE(second.IsDead());
    TakeSounds();
}

TEST_F(CreaturesTest, ADogLeavesAloneABubbleThatWentAwayWhileItsDroolFlew) {
    // The lowest rows have one colour, so that the only bubble of another is the one chosen.
    Fill(0, 0);
    // This is the one bubble of colour 1 on the board, so the dog's choice is known in advance.
    BubbleWidget& target = Add(6, 0, Normal, 1);
    for (int y = 1; y < 10; ++y) Fill(y, 0);
    BubbleWidget& carrier = Add(2, 5, Dog);
    EntityAIHandler& dog = Creature(carrier);
    Turn(dog);
    Turn(dog);
    dog.SpellCast();
    // Two turns have passed and the third casts; after 0.6 s the drool is on its way but has not
    // landed.
    RunSeconds(0.6f);
    // The chosen bubble bursts, and its widget comes back as another bubble elsewhere.
    grid->Destroy(target.GetIsPoint());
    RecycleBubble(&target);
    const BubbleWidget& other = Add(6, 10, Normal, 1);
    // If the dog went by the widget alone, the landing would change this bubble, which now lives
    // in that widget at another cell.
    RunSeconds(2);
    EXPECT_EQ(other.mBubbleInfo.c, 1);
    EXPECT_EQ(other.mBubbleInfo.t, Normal);
    // Its spell is over, so a hit is answered at the next turn.
    TakeSounds();
    dog.Hitted(kDamage);
    // 801 is the sound of a jump. A spell that never ended after losing its target would hold this
    // answer back.
    EXPECT_THAT(Turn(dog), testing::IsSupersetOf({853, 801}));
}

TEST_F(CreaturesTest, TheSnakesShieldsStopPlainShotsAndGrowBackOldestFirst) {
    for (int y = 0; y < 3; ++y) Fill(y);
    BubbleWidget& carrier = Add(4, 3, Snake);
    auto& snake = Creature<SnakeAIHandler>(carrier);
    snake.InitBoard();
    RunFrames();
    const auto alive = [&] {
        std::vector<bool> shields;
        for (int i = 0; i < snake.ShieldCount(); ++i) shields.push_back(snake.GetShield(i).mIsAlive);
        return shields;
    };
    // The snake tells a plain shot from a blast by its carrier's state, so the state is set before
    // Hitted and put back to Stay afterwards. The shot itself is read from moveShooter, which has
    // to be set by then too. The Ref lets the test ask about the shot after the hit.
    const auto shoot = [&](int x, int y, BubbleState state) {
        BubbleWidget& shot = Add(x, y, Normal, 2);
        puzzle->moveShooter = shot;
        carrier.mBubbleState = state;
        snake.Hitted(kDamage);
        carrier.mBubbleState = BubbleState::Stay;
        return Ref(shot);
    };

    // Every shield is up: its turns do not count.
    for (int turn = 0; turn < 3; ++turn) EXPECT_THAT(Turn(snake), IsEmpty());
    const Ref<BubbleWidget> first = shoot(4, 7, BubbleState::Stay);
    EXPECT_FLOAT_EQ(Life(snake), 1);
    // A shield uses up the shot that it stops: the controller lets go of it and the grid no longer
    // holds it.
    EXPECT_FALSE(puzzle->moveShooter);
    EXPECT_FALSE(grid->Holds(*first));
    EXPECT_THAT(TakeSounds(), ElementsAre(850));
    ASSERT_EQ(std::ranges::count(alive(), false), 1);
    const std::vector<bool> afterFirst = alive();
    // The index is kept because a second shield breaks below, and the test has to know which of
    // the two was first.
    const auto firstBroken = std::ranges::find(afterFirst, false) - afterFirst.begin();

    RunSeconds(0.5f);
    // A blast at the snake's own cell hurts it through the shields.
    shoot(9, 3, BubbleState::BombMatch);
    EXPECT_FLOAT_EQ(Life(snake), 0.75f);
    // The blast breaks a second shield as well as costing a quarter of the life.
    ASSERT_EQ(std::ranges::count(alive(), false), 2);

    Turn(snake);
    Turn(snake);
    EXPECT_EQ(std::ranges::count(alive(), false), 2);
    // A shield comes back on the third turn after one has broken, and it is the first broken that
    // returns. Had the three turns with all shields up been counted, it would have come back
    // sooner.
    Turn(snake);
    EXPECT_EQ(std::ranges::count(alive(), false), 1);
    EXPECT_TRUE(alive()[static_cast<size_t>(firstBroken)]);
    Screenshot("snake-shields");
    TakeSounds();
}

TEST_F(CreaturesTest, ATreeDemonGrabsUpToItsLimitAndFeelsAGrabbedPop) {
    for (int y = 0; y < 8; ++y) Fill(y);
    BubbleWidget& carrier = Add(4, 4, Tree);
    auto& tree = Creature<TreeDemonAIHandler>(carrier);
    // The tree gathers bubbles over many turns, and after 21 of them it holds its limit of six.
    for (int turn = 0; turn < 21; ++turn) Turn(tree);
    EXPECT_EQ(tree.HeldCount(), 6);
    Screenshot("tree-grabbing");

    BubbleWidget& held = *tree.GetGrab(2).mGrab;
    // A grabbed bubble points back to the tree that holds it.
    EXPECT_EQ(held.mBossAIObj.Get(), &tree);
    // The pop hurts the tree at once, but the hand lets go a little later: the count is still 6
    // here and falls to 5 within 0.6 s. Slot 2 is then empty and the other grabs keep their
    // numbers.
    tree.OnMatchHitted(held);
    EXPECT_FLOAT_EQ(Life(tree), 0.75f);
    EXPECT_EQ(tree.HeldCount(), 6);
    RunSeconds(0.6f);
    EXPECT_EQ(tree.HeldCount(), 5);
    EXPECT_FALSE(tree.GetGrab(2).mGrab);

    // A tree from the pool starts again with empty hands.
    EmptyBoard();
    grid->Init();
    for (int y = 0; y < 8; ++y) Fill(y);
    const auto& again = Creature<TreeDemonAIHandler>(Add(4, 4, Tree));
    EXPECT_EQ(again.HeldCount(), 0);
    TakeSounds();
}

TEST_F(CreaturesTest, AnOwlIsHurtOnlyWhileAMatchAmongItsBubblesHasStunnedIt) {
    for (int y = 0; y < 7; ++y) Fill(y);
    BubbleWidget& carrier = Add(4, 3, Owl);
    auto& owl = Creature<OwlAIHandler>(carrier);
    owl.InitBoard();
    BubbleWidget& near = *grid->Get(4, 5);
    EXPECT_EQ(near.mBossAIObj.Get(), &owl);

    // Stands for a shot that comes to rest beside the owl. The shooter and the neighbour flag are
    // set before Hitted, which weighs them together with whether the owl is stunned.
    const auto landNear = [&] {
        puzzle->moveShooter = near;
        owl.SetNeighborPark(true);
        owl.Hitted(kDamage);
    };
    landNear();
    EXPECT_FLOAT_EQ(Life(owl), 1);
    EXPECT_THAT(Turn(owl), IsEmpty());

    // A match among its bubbles does not stun the owl at once but at its next turn, with sounds
    // 856 and 858. The turn after that, with 856 alone, wakes it, so the hit has to fall between
    // the two.
    owl.OnMatchHitted(near);
    EXPECT_THAT(Turn(owl), ElementsAre(856, 858));
    EXPECT_TRUE(owl.IsStunned());
    Screenshot("owl-stunned");
    landNear();
    EXPECT_FLOAT_EQ(Life(owl), 0.75f);
    EXPECT_THAT(Turn(owl), ElementsAre(856));
    EXPECT_FALSE(owl.IsStunned());

    // Stunned and then off screen at its turn, it is no longer hittable.
    owl.OnMatchHitted(near);
    Turn(owl);
    // SkipCast stands in for the turn of an owl off screen and must end the stun as a played turn
    // does, so the hit that follows costs nothing.
    owl.SkipCast();
    landNear();
    EXPECT_FLOAT_EQ(Life(owl), 0.75f);

    // One from the pool starts awake.
    owl.OnMatchHitted(near);
    Turn(owl);
    // The owl must really be stunned when it goes back to the pool, or the check on the next one
    // would prove nothing.
    ASSERT_TRUE(owl.IsStunned());
    EmptyBoard();
    grid->Init();
    for (int y = 0; y < 7; ++y) Fill(y);
    EXPECT_FALSE(Creature<OwlAIHandler>(Add(4, 3, Owl)).IsStunned());
    TakeSounds();
}

TEST_F(CreaturesTest, AFireflyLightsItsPlainNeighboursAndGivesThemBackTheirColours) {
    // Only the bubble at (6, 0) is free to trade places: ropes cover the others. Its neighbours below are copies.
    Fill(0, 1);
    for (int x = 0; x < BubblesFooter::coordinate.mWidth; ++x) {
        // The lower neighbours of (6, 0) are copies already, so the firefly has no plain bubble to
        // light there.
        if (grid->IsValidPoint(x, 1)) Add(x, 1, x >= 5 && x <= 7 ? Copy : Normal, 2);
    }
    BubbleWidget& carrier = Add(1, 0, Glowworm);
    for (int x = 0; x < BubblesFooter::coordinate.mWidth; ++x) {
        for (int y = 0; y < 2; ++y) {
            const BlockPoint cell{x, y};
            // Ropes go over every cell of the two rows but the carrier's and (6, 0), which leaves
            // one place to trade with.
            if (grid->IsValidPoint(cell) && cell != BlockPoint{6, 0} && cell != BlockPoint{1, 0}) Add(x, y, Rope);
        }
    }
    auto& firefly = Creature<FireflyAIHandler>(carrier);
    for (int turn = 0; turn < 3; ++turn) Turn(firefly);
    ASSERT_EQ(carrier.GetIsPoint(), (BlockPoint{6, 0}));
    // On the third turn the firefly trades places and lights columns 5 and 7 of row 0. The copies
    // below do not count, so there are two.
    EXPECT_EQ(firefly.GlowCount(), 2);
    for (const BlockPoint lit : {BlockPoint{5, 0}, BlockPoint{7, 0}}) {
        // A lit bubble becomes a copy in its record and points back to the firefly, so its own
        // colour has to be remembered until the light goes out.
        EXPECT_EQ(grid->Get(lit)->mBubbleInfo.t, Copy);
        EXPECT_EQ(grid->Get(lit)->mBossAIObj.Get(), &firefly);
    }
    Screenshot("firefly-glowing");

    firefly.Hitted(kDamage);
    Turn(firefly);
    EXPECT_EQ(firefly.GlowCount(), 0);
    for (const BlockPoint lit : {BlockPoint{5, 0}, BlockPoint{7, 0}}) {
        EXPECT_EQ(grid->Get(lit)->mBubbleInfo.t, Normal);
        // Row 0 was filled with colour 1, so this is the colour from before the light. The link to
        // the firefly is gone as well.
        EXPECT_EQ(grid->Get(lit)->mBubbleInfo.c, 1);
        EXPECT_FALSE(grid->Get(lit)->mBossAIObj);
    }
    TakeSounds();
}

TEST_F(CreaturesTest, ThePortraitRowShowsEachKindOnceAndThreeAtMost) {
    GameObject& row = Spawn(R"({"layer": "Wdgt", "components": {"BossAIFaceHandler": {}}, "children": [
        {"name": "FACE-1", "components": {"SpriteWidget": {}, "SpriteAnimation": {}}},
        {"name": "FACE-2", "components": {"SpriteWidget": {}, "SpriteAnimation": {}}},
        {"name": "FACE-3", "components": {"SpriteWidget": {}, "SpriteAnimation": {}}}]})");
    row.GetTransform().SetParent(board->GetTransform().Parent(), KeepPose::Local);
    const auto shown = [&] {
        std::vector<int> widths;
        for (const char* name : {"FACE-1", "FACE-2", "FACE-3"}) {
            const GameObject& face = row.GetTransform().Find(name)->GetGameObject();
            // A hidden portrait counts as width 0, so one list tells both how many are shown and
            // how large they are.
            widths.push_back(face.ActiveSelf() ? face.RequireComponent<SpriteWidget>().Width() : 0);
        }
        return widths;
    };
    // The size follows the number of different kinds, not of creatures: one kind gives 200, two
    // give 170 each and three give 130. Two cats share one portrait, and a fourth kind gets none.
    const struct {
        std::vector<int> kinds;
        std::vector<int> widths;
    } cases[] = {
        {{}, {0, 0, 0}},
        {{BlackCat, BlackCat}, {200, 0, 0}},
        {{Dog, BlackCat, Dog}, {170, 170, 0}},
        {{BlackCat, Dog, Sparrow, Spider}, {130, 130, 130}},
    };
    for (const auto& [kinds, widths] : cases) {
        EmptyBoard();
        grid->Init();
        // The carriers stand two columns apart, so that they do not take each other's cells.
        for (size_t i = 0; i < kinds.size(); ++i) Add(2 * static_cast<int>(i), 0, kinds[i]);
        row.RequireComponent<BossAIFaceHandler>().BossAIArrange();
        EXPECT_THAT(shown(), ElementsAreArray(widths)) << kinds.size() << " creatures";
    }
}

}  // namespace
}  // namespace veldrane::test
