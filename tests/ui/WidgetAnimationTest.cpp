/*
 * Plays the widget animations on a small scene and checks the pose, colour, alpha or text they
 * reach at chosen moments. Each test builds its object first, starts an animation and then
 * advances the engine with RunSeconds or RunFrames, so every expectation depends on the time run
 * so far in that test. Several go on to interrupt, kill or disable the animation to see what state
 * it leaves behind.
 */
#include "platform/widgets/text/Label.h"
#include "ui/UiScene.h"
#include "ui/animation/AnimatePudding.h"
#include "ui/animation/AnimateUpDown.h"
#include "ui/animation/FingerChangeShine.h"
#include "ui/animation/TwxExtension.h"
#include "ui/animation/WdgtDigitalRoll.h"

namespace veldrane::test {
namespace {

class WidgetAnimationTest : public UiScene {
protected:
    // The position and scale differ from the defaults, so a return to the rest state can be told
    // from a reset to zero or one. A second call in the same test destroys the previous "T", and
    // references to it or its components must not be used afterwards.
    GameObject& BuildThing(std::string_view components) {
        Build(fmt::format(R"({{"name": "T", "position": [10, 20], "scale": 2, "components": {{{}}}}})", components));
        return Node("T").GetGameObject();
    }
    Vec2 Scale() const { return Node("T").LocalScale(); }
};

TEST_F(WidgetAnimationTest, AnInterruptedPopOrFlashNeverLosesTheRestState) {
    GameObject& thing = BuildThing(Box(10, 10, "#00ff00"));
    // The second pop starts while the scale is still 2.4, yet must peak at 2 * 1.2 = 2.4 again.
    // Measured from the current scale it would reach 2.88.
    for (int i = 0; i < 2; ++i) {
        TwxExtension::DOPopScale(thing, 1.2f);
        RunSeconds(0.25f);
        EXPECT_THAT(Scale(), IsAt(2.4f, 2.4f));
    }

    auto& widget = Get<Widget>("T");
    int flashes = 0;
    for (int i = 0; i < 2; ++i) {
        TwxExtension::DOHittedColor(widget, Color{1, 0, 0, 1}, [&] { ++flashes; });
        RunSeconds(0.25f);
    }
    RunSeconds(0.25f);
    EXPECT_THAT(Scale(), IsAt(2, 2));
    EXPECT_EQ(widget.GetColor(), (Color{0, 1, 0, 1}));
    // Only the flash that ran to its end calls back; the interrupted one stays silent.
    EXPECT_EQ(flashes, 1);
}

TEST_F(WidgetAnimationTest, AFadeReplacesTheLastOneAndIsFoundByItsWidgetButNotByItsObject) {
    GameObject& thing = BuildThing(Box(10, 10, "#ffffff"));
    auto& widget = Get<Widget>("T");
    TwxExtension::DOFade(widget, 0, 1, [] { ADD_FAILURE(); });
    RunSeconds(0.5f);
    TwxExtension::DOFade(widget, 0.75f, 1);
    TwxExtension::TwxKill(thing);
    RunSeconds(0.5f);
    // The first fade got from 1 to 0.5, so halfway from there to 0.75 is 0.625. Reaching it also
    // shows that TwxKill on the object left the fade running.
    EXPECT_NEAR(widget.Alpha(), 0.25f + 0.75f * 0.5f, 0.01f);
    Tweens::Complete(widget);
    EXPECT_EQ(widget.Alpha(), 0.75f);
}

TEST_F(WidgetAnimationTest, ABounceEndsWhereItBeganAndAShakeGoesOnUntilKilled) {
    GameObject& thing = BuildThing("");
    const Tween bounce = TwxExtension::Bounce(thing, 30, 3, 0.5f);
    // Three bounces of half a second last 1.5 seconds, so this lands in the middle of the third.
    RunSeconds(1.25f);
    EXPECT_GT(Place("T").y, 30);
    RunSeconds(0.25f);
    EXPECT_FALSE(bounce.IsAlive());
    EXPECT_THAT(Place("T"), IsAt(10, 20));

    TwxExtension::DOShakePunch(thing);
    RunFrames(132 + 12);
    TwxExtension::TwxKill(thing);
    RunSeconds(0.1f);
    // Killing the shake freezes the pose it had; it doesn't bring back the position of 10, 20.
    EXPECT_THAT(Place("T"), IsAt(0, 0.19f));
    EXPECT_NEAR(Node("T").LocalEulerAngles().z, 5, 0.01f);
}

TEST_F(WidgetAnimationTest, TheRollingNumberRoundsAndGroups) {
    BuildThing(R"("Label": {"enabled": false, "width": 9, "height": 9}, "WdgtDigitalRoll": {})");
    auto& roll = Get<WdgtDigitalRoll>("T");
    roll.DOSetterRoll(0.7f);
    EXPECT_EQ(Get<Label>("T").Text(), "0");
    roll.ResetToBeginning(99, 5);
    roll.ResetToBeginning(1234.6f, 1);
    // Long enough for the second roll but not for the five seconds of the first, which must no
    // longer write to the label.
    RunSeconds(1.2f);
    EXPECT_EQ(Get<Label>("T").Text(), "1,235");
}

TEST_F(WidgetAnimationTest, APuddingThatIsStoppedDuringItsWaitStaysStill) {
    BuildThing(R"("AnimatePudding": {"playNotRandom": true})");
    auto& pudding = Get<AnimatePudding>("T");
    RunSeconds(0.5f);
    EXPECT_LT(Scale().y, 2);

    pudding.SetEnabled(false);
    pudding.SetEnabled(true);
    // Two frames after enabling, the pudding is still waiting, so disabling it has to cancel the
    // pending start too.
    RunFrames(2);
    pudding.SetEnabled(false);
    RunSeconds(1);
    EXPECT_EQ(Scale(), Vec2(2));
    EXPECT_EQ(Tweens::AliveCount(), 0);
}

TEST_F(WidgetAnimationTest, LoopsRunWhileEnabled) {
    GameObject& bobbing = BuildThing("");
    AnimateUpDown::Create(bobbing, 0.5f, 1, {0, 8, 0});
    RunSeconds(0.5f);
    EXPECT_THAT(Place("T"), IsAt(10, 28));
    // The samples fit a cycle of three seconds: half a second up, one of rest, half a second down,
    // one of rest. At 2.75 it rests at the bottom, and at 3.5 it is up again.
    RunSeconds(2.25f);
    EXPECT_THAT(Place("T"), IsAt(10, 20));
    RunSeconds(0.75f);
    EXPECT_THAT(Place("T"), IsAt(10, 28));
    bobbing.SetActive(false);
    // No frame runs in between, so deactivating must restore the position at once.
    EXPECT_THAT(Place("T"), IsAt(10, 20));

    GameObject& goods = BuildThing(R"("GameGoodsHandler": {}, "AnimateScaleUpDown": {"p_duration": 1})");
    RunSeconds(3);
    EXPECT_THAT(Scale(), IsAt(1.05f, 1.1f));
    RunSeconds(3.9f);
    EXPECT_THAT(Place("T"), IsAt(0, 100));
    goods.SetActive(false);
    EXPECT_THAT(Place("T"), IsAt(10, 20));
    EXPECT_EQ(Tweens::AliveCount(), 0);
}

TEST_F(WidgetAnimationTest, TheArrowShinesWhileIdleAndKeepsTurning) {
    Build(fmt::format(R"({{"name": "Swap", "components": {{"FingerChangeShine": {{}}}},
                          "children": [{{"name": "arrow", "components": {{{}}}}}]}})",
                      Box(10, 10, "#ffffff")));
    const Widget& arrow = Get<Widget>("Swap/arrow");
    // The fade that enabling starts resets the idle time when it ends, so the first shine waits for about two seconds.
    RunSeconds(0.9f);
    EXPECT_EQ(arrow.Alpha(), 0);
    RunSeconds(2.12f);
    // The angle falls as the arrow turns: 270 - 270 = 0. DeltaAngle keeps values just below 360
    // close to 0.
    EXPECT_NEAR(DeltaAngle(Node("Swap").LocalEulerAngles().z, 0), 0, 8) << "three quarters into a full turn from 270";
    RunSeconds(1);
    EXPECT_EQ(arrow.Alpha(), 1);

    Get<FingerChangeShine>("Swap").StopAnimation();
    RunSeconds(0.5f);
    EXPECT_NEAR(arrow.Alpha(), 0.5f, 0.02f);
    // Longer than the idle wait, so a shine that still came after stopping would have had time to
    // begin.
    RunSeconds(5);
    EXPECT_EQ(arrow.Alpha(), 0);
    Get<FingerChangeShine>("Swap").StartAnimation();
    RunSeconds(2.1f);
    EXPECT_EQ(arrow.Alpha(), 1);
}

}  // namespace
}  // namespace veldrane::test
