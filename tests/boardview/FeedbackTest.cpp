/*
 * Checks the widgets that tell the player how a level is going: the star bar, the row of won stars
 * and the booster button. The tests spawn small widget trees from JSON, feed them a score or a
 * state, and compare the events, sounds, textures and active children that result. For the star
 * bar, ComboPopScore is both input and output, because SetProgress reads the score and writes the
 * number of stars back into it.
 */
#include "boardview/BoardViewTest.h"
#include "boardview/feedback/BubbleProgress.h"
#include "boardview/feedback/ItemStateHandler.h"
#include "boardview/feedback/StarEffectHandler.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/text/Label.h"
#include "puzzle/rules/ComboPopScore.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class FeedbackTest : public BoardViewTest {
protected:
    // The placeholder {0} is used twice, so Bursts and Marks get the same three star children. The
    // child names have to match in both, as the test looks them up by path.
    static BubbleProgress& SpawnStarBar() {
        constexpr std::string_view kStars = R"([{"name": "STAR-1", "components": {"SpriteWidget": {}}},
            {"name": "STAR-2", "components": {"SpriteWidget": {}}}, {"name": "STAR-3", "components": {"SpriteWidget": {}}}])";
        return Spawn(fmt::format(R"({{"components": {{"ProgressBar": {{}},
                "BubbleProgress": {{"kPROGRESS": "", "kStarBoard": "Bursts", "kGAINSTAR": "Marks"}}}},
                "children": [{{"name": "Bursts", "children": {0}}}, {{"name": "Marks", "children": {0}}}]}})",
                                 kStars))
            .RequireComponent<BubbleProgress>();
    }

    EventCapture events;
    ComboPopScore score;
};

TEST_F(FeedbackTest, TheStarBarTellsEveryStarOnEveryUpdateAndShowsEachOnce) {
    BubbleProgress& bar = SpawnStarBar();
    bar.Init(std::array{1000, 2000, 3000, 9000});
    // At 0.2 + 0.56 / 3 of the circle, which is 139.2 degrees.
    EXPECT_EQ(bar.GetTransform().Find("Marks/STAR-1")->LocalPosition(), Vec3(-40, -45, 0));

    // With thresholds at 1000, 2000 and 3000, a score of 1500 wins the first star.
    score.score = 1500;
    bar.SetProgress(score);
    EXPECT_FLOAT_EQ(bar.GetComponent<ProgressBar>()->Value(), 0.5f);
    EXPECT_THAT(events.Take(), ElementsAre("VELDRANE_GAINSTAR(1)"));
    RunSeconds(1.3f);
    EXPECT_THAT(TakeSounds(), ElementsAre(685, 616));

    score.score = 2500;
    bar.SetProgress(score);
    // The event for star 1 is sent again along with the one for star 2. The sounds below show the
    // other half of the rule: 616 belonged to star 1 and is not played a second time.
    EXPECT_THAT(events.Take(), ElementsAre("VELDRANE_GAINSTAR(1)", "VELDRANE_GAINSTAR(2)"));
    RunSeconds(1.3f);
    EXPECT_THAT(TakeSounds(), ElementsAre(685, 617));

    // The score lies beyond all four thresholds, yet the stars stop at 3 and the bar at 0.8.
    score.score = 10000;
    bar.SetProgress(score);
    EXPECT_EQ(score.star, 3);
    EXPECT_FLOAT_EQ(bar.GetComponent<ProgressBar>()->Value(), 0.8f);
    RunSeconds(5);
    EXPECT_EQ(PrefabPoolExtensions::HandedOutCount(), 0);
}

TEST_F(FeedbackTest, TheStarBarSurvivesNoThresholdsAndALevelLoadInsideItsEvent) {
    BubbleProgress& bar = SpawnStarBar();
    // With no thresholds there is nothing to divide by or index, and SetProgress has to cope with
    // that.
    bar.Init({});
    bar.SetProgress(score);

    bar.Init(std::array{10, 20, 30});
    score.score = 30;
    // The observer runs inside SetProgress and swaps both the score and the thresholds, as a level
    // load would. Once the event returns, SetProgress must not go on with what it read before:
    // three stars were due at 30, but the new score keeps 0 stars and no star sound is played.
    K2UI2DParent::eventObserver = [&](auto...) {
        score = {};
        bar.Init(std::array{500});
    };
    bar.SetProgress(score);
    EXPECT_EQ(score.star, 0);
    EXPECT_THAT(TakeSounds(), IsEmpty());
}

TEST_F(FeedbackTest, TheStarRowLightsAsManySlotsAsWereWon) {
    const GameObject& row =
        Spawn(R"({"components": {"StarEffectHandler": {"kStar1": "1", "kStar2": "2", "kStar3": "3"}},
        "children": [{"name": "1", "components": {"WdgtLazyTexture": {}}}, {"name": "2", "components": {"WdgtLazyTexture": {}}},
                     {"name": "3", "components": {"WdgtLazyTexture": {}}}]})");
    // Two of three slots light up, with one sound for each. Child indexes start at 0, so Child(1)
    // is the second slot and Child(2) the one that stays unlit.
    row.RequireComponent<StarEffectHandler>().Play(2);
    RunSeconds(1.5f);
    EXPECT_THAT(TakeSounds(), ElementsAre(664, 665));
    EXPECT_EQ(row.GetTransform().Child(1).GetComponent<WdgtLazyTexture>()->fileUri(), "addons/textures/BIGSTAR-01");
    EXPECT_EQ(row.GetTransform().Child(2).GetComponent<WdgtLazyTexture>()->fileUri(), "");
    EXPECT_EQ(PrefabPoolExtensions::HandedOutCount(), 0);
}

TEST_F(FeedbackTest, ABoosterButtonShowsOneBadge) {
    const GameObject& button = Spawn(R"({"components": {"SpriteWidget": {}, "ItemStateHandler": {}}, "children": [
        {"name": "LOCK"}, {"name": "UNLIMIT"}, {"name": "ADD"}, {"name": "COUNT", "components": {"Label": {}}}]})");
    // Puts the sprite name and the names of the active children into one string, so a second badge
    // left on by mistake would fail the comparison too.
    const auto shown = [&] {
        std::string text = button.RequireComponent<SpriteWidget>().SpriteName();
        for (const Transform* child : button.GetTransform().Children()) {
            if (child->GetGameObject().ActiveSelf()) text += " " + child->Name();
        }
        return text;
    };
    auto& state = button.RequireComponent<ItemStateHandler>();
    EXPECT_EQ(shown(), " LOCK");
    // The third flag decides first and shows UNLIMIT even with a count of 0. Without it, 0 shows
    // ADD and 5 shows COUNT with the number in its label.
    state.SetData(true, true, true, BubbleType::Bomb, 0);
    EXPECT_EQ(shown(), "BBL-ITEM-BOMB UNLIMIT");
    state.SetData(true, true, false, BubbleType::Bomb, 0);
    EXPECT_EQ(shown(), "BBL-ITEM-BOMB ADD");
    state.SetData(true, true, false, BubbleType::Rocket, 5);
    EXPECT_EQ(shown(), "BBL-ITEM-ROCKET COUNT");
    EXPECT_EQ(button.GetComponentInChildren<Label>()->Text(), "5");
}

}  // namespace
}  // namespace veldrane::test
