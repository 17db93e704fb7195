/*
 * Runs the routines that end or change a bubble (matches, pops, falls, flights, morphs) and checks
 * their points, sounds and final state. A routine is started, the clock is stepped past its end,
 * and the reports and sounds are then taken. Several tests recycle or change a bubble while a
 * routine is still waiting, because a pooled widget can be in its next use before the old routine
 * would have finished.
 */
#include "boardview/BoardViewTest.h"
#include "platform/widgets/SpriteWidget.h"

namespace veldrane::test {
namespace {

using namespace BubbleType;
using testing::ElementsAre;
using testing::IsEmpty;

using BubbleRoutinesTest = BoardViewTest;

TEST_F(BubbleRoutinesTest, SomeHitsOnlyChangeABubblesColour) {
    // Code 11 holds colours 1 and 0, so a match in 0 leaves 1 and a match in 1 leaves 0. A water
    // bomb also takes one half only, a rocket bursts the whole bubble, and a colour bottle
    // repaints colour 2 in the matched colour 5.
    const struct {
        int color, hitter, matchColor;
        BubbleState state;
        // None for a bubble that bursts.
        std::optional<int> left;
    } cases[] = {
        {11, Normal, 0, BubbleState::Match, 1},
        {11, Normal, 1, BubbleState::Match, 0},
        {11, WaterBomb, 0, BubbleState::WaterBombMatch, 1},
        {11, Rocket, 0, BubbleState::RocketMatch, {}},
        {2, ColorBottle, 5, BubbleState::ColorBottleMatch, 5},
        {2, Normal, 2, BubbleState::Match, {}},
    };
    for (const auto& [color, hitter, matchColor, state, left] : cases) {
        SCOPED_TRACE(testing::Message() << color << " hit by " << hitter);
        BubbleWidget& bubble = Place({.c = color});
        bubble.mHitBubble = Place({.t = hitter});
        bubble.mBubbleState = state;
        bubble.matchedColor = matchColor;
        Start(bubble.CoAnimationMatch(0, true, matchColor, {}));
        RunSeconds(0.2f);
        // A bursting bubble keeps its colour in the record, so it is GetIsStay that tells a burst
        // from a change of colour.
        EXPECT_EQ(bubble.mBubbleInfo.c, left.value_or(color));
        EXPECT_EQ(bubble.GetIsStay(), left.has_value());
    }
}

TEST_F(BubbleRoutinesTest, EachPopPlaysItsSoundAndReportsOnce) {
    // Reports and sounds are emptied after each pop, so the next is judged alone, and a pop that
    // reports twice fails as surely as one that never does.
    const auto expect = [this](Routine pop, int points, const std::vector<int>& sounds) {
        Start(std::move(pop));
        RunSeconds(0.7f);
        EXPECT_THAT(std::exchange(reports, {}), ElementsAre(points));
        EXPECT_EQ(TakeSounds(), sounds);
    };
    // The flag decides the points of a match: the same plain bubble pays 10 with true and 0 with
    // false, but reports in both cases.
    expect(Place({}).CoAnimationMatch(0.1f, true, 0, Report()), 10, {});
    expect(Place({}).CoAnimationMatch(0, false, 0, Report()), 0, {});
    expect(Place({.t = Waterballoon}).CoAnimationMatch(0, true, 0, Report()), 10, {635});
    expect(Place({.t = Cloud}).CoAnimationCloud(0, 1, true, Report()), 50, {601});
    expect(Place({.t = IceCube}).CoAnimationIceCube(0, 0, true, Report()), 50, {});
    expect(Place({.t = Leaves}).CoAnimationLeaves(0, 1, true, Report()), 0, {633});
    expect(Place({.t = Lightning}).CoAnimationSpecialMatch(0, true, Report()), 10, {634});
    expect(Place({.t = Rope}).CoAnimationCoverMatch(0, true, Report()), 0, {});
    expect(Place({.t = Waterballoon}).CoAnimationOvergo(1, true, Report()), 0, {635});
    expect(Place({.t = GoldCoin}).CoAnimationOvergo(1, false, Report()), 0, {628});
    // With no level in play, a fall earns nothing.
    expect(Place({.t = Spike}).CoAnimationDrop(0, 0.2f, {}, {0, -100, 0}, Report()), 0, {692});
}

TEST_F(BubbleRoutinesTest, LeftOverMovesPayTheirBonus) {
    // Both routines run side by side, and the check is ordered: 500 for the plain bubble, then
    // 2500 for the rocket.
    Start(Place({.c = 3}).CoClearAnimation(0, 0, Report()));
    Start(Place({.t = Rocket}).CoClearAnimation(0, 0, Report()));
    RunSeconds(1.3f);
    EXPECT_THAT(reports, ElementsAre(500, 2500));
}

TEST_F(BubbleRoutinesTest, APopGoesByWhatItsHitterWasAtTheHit) {
    BubbleWidget& bottle = Place({.t = ColorBottle});
    bottle.mHitBubble = Place({});
    Start(bottle.CoAnimationSpecialMatch(0.3f, true, Report()));
    // The hitter turns into a bomb during the 0.3 s delay. The pop must still show the crash that
    // a plain hitter causes, so the routine has to note the hitter's type when it starts, not when
    // the delay is over.
    bottle.mHitBubble->SetData({.t = Bomb}, BubbleState::Stay, 0);
    RunSeconds(0.4f);
    EXPECT_TRUE(GameObject::Find("ColorBottleCrash"));
}

TEST_F(BubbleRoutinesTest, ARecycledBubblesRoutineLeavesItsNextUseAlone) {
    const Ref first = Place({});
    Start(first->CoAnimationDrop(0, 0.5f, {}, {0, -500, 0}, Report()));
    RunSeconds(0.2f);
    EmptyBoard();

    BubbleWidget& second = Place({3, 2, 1, Normal});
    // The test means something only if the pool hands out the same widget again, so this is
    // asserted first.
    ASSERT_EQ(first, &second);
    RunSeconds(1);
    // The old fall had 0.3 s to go, so a routine that survived the recycling would have reported
    // within this second.
    EXPECT_THAT(reports, IsEmpty());
    EXPECT_EQ(second.mBubbleSprite->Alpha(), 1);
}

TEST_F(BubbleRoutinesTest, AFadeDoesNotReachIntoTheNextUse) {
    Start(Place({.t = Rainbow}).CoAnimationDrop(0, 0.1f, {}, {}, Report()));
    while (reports.empty()) RunFrames();
    // Placed right after the report, so a fade left over from the fall would lower this bubble's
    // alpha in the next 0.3 s.
    const BubbleWidget& next = Place({});
    RunSeconds(0.3f);
    EXPECT_EQ(next.mBubbleSprite->Alpha(), 1);
}

TEST_F(BubbleRoutinesTest, AFlightEndsInTheRecordsCellAndAMorphInItsColour) {
    BubbleWidget& wing = Place({4, 4, 0, Wing});
    wing.mBubbleState = BubbleState::Fly;
    // The last point of the path is not the centre of cell (4, 4). The flight must still end
    // there, since the record and not the path says where the bubble belongs.
    Start(wing.CoFly({{0, 0, 0}, {50, 50, 0}, {99, 0, 0}}));
    BubbleWidget& morph = Place({.t = Morph});
    Start(morph.CoChangeMorphBubble(0, 2));
    RunSeconds(0.9f);
    EXPECT_TRUE(wing.GetIsStay());
    EXPECT_EQ(wing.GetTransform().LocalPosition(), BubblesFooter::CellPosition({4, 4}));
    EXPECT_EQ(morph.mBubbleInSpr->SpriteName(), "BBL-BLUE");
    EXPECT_EQ(morph.mBubbleInSpr->GetTransform().LocalScale(), Vec3(1));
}

TEST(BubbleDropTest, TheFallTimeIncludesTheHop) {
    // With no height to fall, the hop alone takes 0.4 s. A fall of 640 adds about 0.6155 s to
    // that.
    EXPECT_NEAR(BubbleWidget::GetDropTime(0), 0.4f, 1e-5f);
    EXPECT_NEAR(BubbleWidget::GetDropTime(640), 1.0155f, 1e-4f);
}

}  // namespace
}  // namespace veldrane::test
