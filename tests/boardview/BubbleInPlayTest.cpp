/*
 * Plays single bubbles' routines in simulated time, with a puzzle controller and grid present for
 * them to read. A test places bubbles, starts a routine, steps the clock, and then looks at
 * positions, at the points handed to Report() or at captured events. Time points are picked on
 * both sides of the moment under test, so a change to a routine's timing can fail a check although
 * the motion still looks right.
 */
#include "boardview/BoardViewTest.h"
#include "boardview/particles/FlowParticleHandler.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/CrossBoard.h"

namespace veldrane::test {
namespace {

using namespace BubbleType;
using testing::ElementsAre;
using testing::IsEmpty;

// The controller is never switched on: the bubbles only read it.
class BubbleInPlayTest : public BoardViewTest {
protected:
    BubbleInPlayTest() {
        const GameObject& object = Spawn(R"({"active": false, "components": {"BubblePuzzle": {}, "CrossBoard": {}}})");
        puzzle = BubblePuzzle::main = object.RequireComponent<BubblePuzzle>();
        puzzle->grid = object.RequireComponent<CrossBoard>();
        puzzle->grid->TopSticker = puzzle->kEffectBoard = puzzle->kGreatBoard = board;
        puzzle->GameStart();
    }

    Ref<BubblePuzzle> puzzle;
};

TEST_F(BubbleInPlayTest, AFallHopsAwayFromTheEdgeAndLandsOnTime) {
    BubbleWidget& bubble = Place({9, 0, 11, Normal});
    const Transform& place = bubble.GetTransform();
    const Vec3 start = place.LocalPosition();
    // GetDropTime(640) is about 1.0155 s. At 0.25 s the bubble is still hopping, at 1.15 s it
    // rests between -670 and -640, and by 1.35 s it has reported its 20 points.
    Start(bubble.CoAnimationDrop(0, BubbleWidget::GetDropTime(640), start, {0, -640, 0}, Report()));
    RunSeconds(0.25f);
    EXPECT_GT(place.LocalPosition().y, 30);
    EXPECT_LE(place.LocalPosition().x, start.x);
    RunSeconds(0.9f);
    EXPECT_NEAR(place.LocalPosition().y, -655, 15);
    RunSeconds(0.2f);
    EXPECT_THAT(reports, ElementsAre(20));
}

TEST_F(BubbleInPlayTest, ABubbleRecycledInMidFallStaysPutInItsNextUse) {
    Start(Place({}).CoAnimationDrop(0, 1, {}, {0, -640, 0}, Report()));
    RunSeconds(0.3f);
    EmptyBoard();
    // About 0.7 s of the old one-second fall is left here, so a routine still running would drag
    // the new bubble off its cell.
    const BubbleWidget& next = Place({3, 2});
    RunSeconds(0.3f);
    EXPECT_EQ(next.GetTransform().LocalPosition(), BubblesFooter::CellPosition({3, 2}));
}

TEST_F(BubbleInPlayTest, ACollectedItemRaisesItsEventWhenItArrives) {
    const std::pair<int, std::string_view> items[] = {{GoldCoin, "VELDRANE_ADD_COINS"},
                                                      {JuiceCupItem, "VELDRANE_ADD_SILVERKEY"},
                                                      {BalloonBomb, "VELDRANE_ADDITEM_BOMB"},
                                                      {BalloonRocket, "VELDRANE_ADDITEM_ROCKET"},
                                                      {BalloonRainbow, "VELDRANE_ADDITEM_RAINBOW"}};
    puzzle->kCoinsPosition = puzzle->kSilverItemPosition = puzzle->kBombItemPosition = puzzle->kRocketItemPosition =
        puzzle->kRainbowItemPosition = board;
    EventCapture events;
    for (const auto& [type, event] : items) {
        // About 0.55 units from the counter, at 0.8 a second.
        Start(Place({4, 6, 0, type}).CoAnimationOvergo(1, false, Report()));
        // 0.55 units at 0.8 a second take about 0.69 s: nothing may be raised at 0.5 s, and
        // exactly one event by 1 s.
        RunSeconds(0.5f);
        EXPECT_THAT(events.Take(), IsEmpty());
        RunSeconds(0.5f);
        EXPECT_THAT(events.Take(), ElementsAre(event));
    }
}

TEST_F(BubbleInPlayTest, OnlyAFuseOnScreenKeepsBurning) {
    puzzle->mTouchCtrl.mTouchArea = {-360, -300, 720, 400};
    for (const int row : {2, 12}) {
        BubbleWidget& bomb = Place({4, row, 0, WaterBomb});
        bomb.CoChangeFlowParticle(true);
        EXPECT_EQ(bomb.Decoration<FlowParticleHandler>()->IsLoop(), row == 2);
    }
}

}  // namespace
}  // namespace veldrane::test
