/*
 * Runs Lua snippets against one spawned object, moves engine time on, then compares what C++ sees:
 * transform, panel alpha, pool counts and animator states. The fixture starts the pools before it
 * spawns the object and hands it to Lua as `thing`. Snippets that must fail go through Eval, which
 * turns the error into text. Messages in the log are another matter: a test has to take those it
 * provokes, since the teardown wants none left and an empty Lua stack.
 */
#include "assets/prefabs/PrefabPoolExtensions.h"
#include "luaapi/objects/LuaToGameObject.h"
#include "luaapi/tween/LuaToGameObjectTween.h"
#include "luahost/ticks/Rotate2DComponent.h"
#include "platform/render/animation/Animator.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/Panel.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"
#include "support/TestContent.h"
#include "ui/animation/AnimatePudding.h"
#include "ui/animation/AnimateUpDown.h"

namespace veldrane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr const char* kTrap = "error: [SafeCall] : exception \n";

class TweenTest : public testing::Test {
protected:
    TweenTest() {
        test::TestContent()
            .Template("addons/pembas/BubbleGold", R"({"name": "Gold"})")
            .Template("addons/pembas/RocketShape", R"({"name": "Rocket"})")
            .Template("addons/pembas/StarFlow", R"({"name": "Stars"})")
            .StartWithPools();
        // `Child` takes index 0, which is why a reward in flight is later found at index 1.
        object = &test::Spawn(R"({"name": "Thing", "components": {"Panel": {}}, "children": [{"name": "Child"}]})");
        lua.Set("thing", object);
    }
    void TearDown() override {
        EXPECT_EQ(lua_gettop(lua.L()), 0);
        EXPECT_THAT(log.TakeErrors(), IsEmpty());
    }

    const Vec3& Position() const { return object->GetTransform().LocalPosition(); }
    bool IsTweening() const { return Tweens::IsTweening(object->GetTransform()); }

    test::LogCapture log;
    test::LuaHost lua{{LuaToGameObject::Register, LuaToGameObjectTween::Register}};
    GameObject* object = nullptr;
};

TEST_F(TweenTest, ACoinBowsOutThroughItsMiddlePoint) {
    lua.Run("thing:GO_TweenCoinPosition({x = 100, y = 0, z = 0}, 1, 'Linear')");
    float leftmost = 0;
    // Seventy frames outlast the one-second tween, so the checks after the loop see the coin at
    // rest. The minimum is gathered per frame because the dip is over by then.
    for (int frame = 0; frame < 70; ++frame) {
        test::RunFrames();
        leftmost = std::min(leftmost, Position().x);
    }
    // The curve runs through its middle point at -20, and turns a little beyond it.
    EXPECT_THAT(leftmost, testing::AllOf(testing::Lt(-20), testing::Gt(-30)));
    EXPECT_EQ(Position(), Vec3(100, 0, 0));
    EXPECT_FALSE(IsTweening());
}

TEST_F(TweenTest, MovesSnapToWholeUnitsAndASwingLoopsUntilKilled) {
    object->GetTransform().SetLocalPosition({0, 0, 5});
    lua.Run("thing:GO_TweenPosition({x = 10, y = 3, z = 5}, 1, true)");
    for (int frame = 0; frame < 30; ++frame) {
        test::RunFrames();
        // Values on the way, such as y = 1.5 between 0 and 3, have to be rounded in each frame,
        // not just at the end.
        EXPECT_EQ(Position(), glm::round(Position()));
    }

    // The swing is relative, so its x and y add to wherever the move has got to. It has no z of
    // its own, and the 5 set above becomes 0.
    const Vec3 start = Position();
    lua.Run("thing:GO_TweenWdgtSwing({x = 4, y = 1}, 0.25, 'Linear', 1)");
    test::RunSeconds(0.3f);
    EXPECT_EQ(std::pair(Position(), IsTweening()), std::pair(Vec3(start.x + 4, start.y + 1, 0), false));

    // The last argument counts runs. Without it the swing outlives twelve runs of 0.25 seconds and
    // needs the kill; with 2 it lasts 0.5 seconds, so it is alive at 0.4 and over at 0.6.
    lua.Run("thing:GO_TweenWdgtSwing({x = 4, y = 0}, 0.25)");
    test::RunSeconds(3);
    EXPECT_TRUE(IsTweening());
    lua.Run("thing:GO_TweenWdgtKill()");
    EXPECT_FALSE(IsTweening());

    lua.Run("thing:GO_TweenWdgtSwing({x = 4, y = 0}, 0.25, 'OutQuad', 2)");
    test::RunSeconds(0.4f);
    EXPECT_TRUE(IsTweening());
    test::RunSeconds(0.2f);
    EXPECT_FALSE(IsTweening());
}

TEST_F(TweenTest, AMoveInWholeUnitsRefusesWhatNoWholeNumberReaches) {
    for (const char* call :
         {"thing:GO_TweenPosition({x = 1e300, y = 0, z = 0}, 1)", "thing:GO_TweenWdgtSwing({x = 0/0, y = 0}, 1)"}) {
        EXPECT_THAT(lua.Eval(call), StartsWith(kTrap)) << call;
    }
    // Here the offset is fine and the start is not: 3e9 exceeds 2147483647, the largest 32-bit
    // signed integer.
    object->GetTransform().SetLocalPosition({3e9f, 0, 0});
    EXPECT_THAT(lua.Eval("thing:GO_TweenWdgtSwing({x = 1, y = 0}, 1)"), StartsWith(kTrap));
    EXPECT_FALSE(IsTweening());
}

TEST_F(TweenTest, EasesGoByNameInAnyCase) {
    // InQuad squares the elapsed share: 0.5 * 0.5 * 100 = 25 at half time. The tolerance leaves
    // room for whole units and frame steps.
    lua.Run("thing:GO_TweenPosition({x = 100, y = 0, z = 0}, 1, 'inquad')");
    test::RunSeconds(0.5f);
    EXPECT_NEAR(Position().x, 25, 2);
    // A table is no ease name, yet it does not raise as 'Bouncy' does. The move runs from 25 to 0,
    // passes 12.5 at half time, and has replaced the one heading for 100.
    lua.Run("thing:GO_TweenPosition({x = 0, y = 0, z = 0}, 1, {}) ");
    test::RunSeconds(0.5f);
    EXPECT_NEAR(Position().x, 12.5f, 2);
    EXPECT_THAT(lua.Eval("thing:GO_TweenWdgtScale({x = 1, y = 1, z = 1}, {x = 2, y = 2, z = 2}, 1, 'Bouncy')"),
                StartsWith(kTrap));
}

TEST_F(TweenTest, AKillLeavesAFadeRunningAndCanCompleteWhatItStops) {
    Panel& panel = *object->GetComponent<Panel>();
    lua.Run(
        "thing:GO_TweenWdgtFade(1, 0, 1, 'Linear') thing:GO_TweenWdgtScale({x = 1, y = 1, z = 1}, "
        "{x = 3, y = 3, z = 3}, 1)");
    test::RunSeconds(0.5f);
    lua.Run("thing:GO_TweenWdgtKill(true)");
    EXPECT_EQ(object->GetTransform().LocalScale(), Vec3(3));
    // 0.5 and 0.6 seconds together outlast the fade. Had the kill stopped it, the alpha would have
    // stayed near 0.5.
    test::RunSeconds(0.6f);
    EXPECT_EQ(panel.Alpha(), 0);
}

class RewardFlight : public TweenTest {
protected:
    int HandedOut() const { return PrefabPoolExtensions::HandedOutCount(); }
    Vec3 RewardPosition() const { return object->GetTransform().Child(1).Position(); }
};

TEST_F(RewardFlight, FliesThroughItsBowedMiddleAndGoesBackToThePool) {
    lua.Run("thing:GO_TweenWdgtCoinRoutee(0, {x = 0, y = 0, z = 0}, {x = 1, y = 1, z = 0})");
    // The reward and its trail of stars.
    EXPECT_EQ(HandedOut(), 2);
    EXPECT_EQ(object->GetTransform().Child(1).Name(), "Gold");
    // Both halves are as long, and InSine is half way at two thirds of the time.
    test::RunSeconds(0.8f * 2 / 3);
    EXPECT_NEAR(RewardPosition().x, 0.55f, 0.03f);
    EXPECT_NEAR(RewardPosition().y, 0.45f, 0.03f);
    // About 0.98 seconds have passed and the flight took 0.8: one instance is back while the other
    // is still out.
    test::RunSeconds(0.45f);
    EXPECT_EQ(HandedOut(), 1);
}

TEST_F(RewardFlight, TrueAfterThePointsMakesItTravelAtEightTenthsOfAUnitASecond) {
    lua.Run("thing:GO_TweenWdgtCoinRoutee(1, {x = 0, y = 0, z = 0}, {x = 1, y = 1, z = 0}, true)");
    EXPECT_EQ(object->GetTransform().Child(1).Name(), "Rocket");
    // The way is 1.42 units long.
    test::RunSeconds(1.6f);
    // 1.42 / 0.8 is about 1.78 seconds, so the rocket still flies at 1.6, and at 2.1 both
    // instances are back.
    EXPECT_EQ(HandedOut(), 2);
    test::RunSeconds(0.5f);
    EXPECT_EQ(HandedOut(), 0);
}

TEST_F(RewardFlight, ABadShapeSpawnsNothing) {
    EXPECT_THAT(lua.Eval("thing:GO_TweenWdgtCoinRoutee(5, {x = 0, y = 0, z = 0}, {x = 1, y = 1, z = 0})"),
                StartsWith(kTrap));
    EXPECT_THAT(lua.Eval("thing:GO_TweenWdgtCoinRoutee(0, {x = 0, y = 0, z = 0}, 7)"), StartsWith(kTrap));
    EXPECT_EQ(HandedOut(), 0);
}

TEST_F(TweenTest, TheLoopingComponentsTakeTheirTimesAndOnlyABooleanTrueAsAFlag) {
    AnimateUpDown& bob = object->AddComponent<AnimateUpDown>();
    AnimatePudding& wobble = object->AddComponent<AnimatePudding>();
    lua.Run("thing:GO_TweenWdgtUpDown(true, 2, 'soon') thing:GO_TweenWdgtPudding(1, 1)");
    EXPECT_EQ(std::tuple(bob.p_duration, bob.p_delay, wobble.playNotRandom), std::tuple(2.f, 0.5f, false));
    // Left out, the duration goes back to 1 instead of keeping the 2 from the call before.
    lua.Run("thing:GO_TweenWdgtUpDown('yes') thing:GO_TweenWdgtPudding(true, true)");
    EXPECT_EQ(std::tuple(bob.p_duration, bob.p_delay, wobble.playNotRandom), std::tuple(1.f, 0.5f, true));

    // A call on an inactive object changes nothing: the flag stays true although false is passed.
    object->SetActive(false);
    lua.Run("thing:GO_TweenWdgtPudding(true, false)");
    EXPECT_TRUE(wobble.playNotRandom);
}

TEST_F(TweenTest, RotationModesAndMissingSelves) {
    lua.Run("thing:GO_TweenWdgtRotate(7)");
    EXPECT_NE(object->GetComponent<GameMod::Rotate2DComponent>(), nullptr);
    lua.Run("thing:GO_TweenWdgtRotate(4)");
    EXPECT_EQ(object->GetComponent<GameMod::Rotate2DComponent>()->YO_angleSpeed, 20);

    // Expected texts are prefixes. An error in one call makes the whole result start with
    // `error:`, so a leading nil vouches for each call of its chunk.
    const std::pair<const char*, std::string> kCases[] = {
        {"thing.GO_TweenWdgtRotate(nil, 1)", kTrap},
        {"thing.Animator_Play(nil, 'Idle')", kTrap},
        {"thing:Animator_Stop()", kTrap},
        {"thing:Animator_GetCurrentStateLength()", kTrap},
        {"thing.GO_TweenPosition(nil, {x = 1, y = 1}, 1), thing.GO_TweenWdgtFade(7, 0, 1, 1)", "nil"},
        {"thing.GO_TweenWdgtKill({}), thing.GO_TweenWdgtPopScale(nil), thing:GO_TweenWdgtPudding(true)", "nil"},
        {"thing:GO_TweenWdgtUpDown(true), thing:GO_TweenWdgtFlowLight(), thing:GO_TweenWdgtAnimSprite()", "nil"},
    };
    for (const auto& [chunk, expected] : kCases) EXPECT_THAT(lua.Eval(chunk), StartsWith(expected)) << chunk;

    lua.Run("thing:GO_PlayAnimation('Idle')");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("GO_PlayAnimation err.not find Animator"));
}

TEST_F(TweenTest, TheAnimatorPlaysStatesOfSelfOrOfAChild) {
    const auto clip = [](float seconds) {
        AssetRef<AnimationClip> made = MakeAsset<AnimationClip>();
        made->tracks.push_back({.property = AnimatedProperty::X, .curve = {.keys = {{0, 0}, {seconds, 1}}}});
        return made;
    };
    AssetRef<AnimatorController> controller = MakeAsset<AnimatorController>();
    controller->parameters.push_back({.name = "speedUp", .kind = AnimatorParameterKind::Float});
    controller->states.push_back({.name = "Idle", .clip = clip(1.5f)});
    controller->states.push_back({.name = "Jump", .clip = clip(0.5f)});
    // Built in code and not loaded, the controller gets this call by hand before an animator uses
    // it.
    controller->OnLoaded();
    Animator& own = object->AddComponent<Animator>();
    Animator& child = object->GetTransform().Child(0).GetGameObject().AddComponent<Animator>();
    own.SetController(controller.Get());
    child.SetController(controller.Get());

    lua.Run("thing:Animator_Play('Jump', 'Child') thing:Animator_Stop()");
    EXPECT_EQ(std::pair(child.CurrentState(), own.IsEnabled()), std::pair(std::string_view("Jump"), false));
    // Playing enables the stopped animator again. The length is the clip's own 0.5 seconds, not
    // the 0.25 it takes at double speed.
    EXPECT_EQ(lua.Eval("thing:GO_PlayAnimation('Jump', 2), thing:Animator_GetCurrentStateLength()"), "nil, 0.5");
    EXPECT_EQ(std::pair(own.IsEnabled(), own.speed), std::pair(true, 2.f));

    lua.Run("thing:Animator_PlayByParam('speedUp', 3, 'Idle', 0.5)");
    EXPECT_EQ(std::pair(own.CurrentState(), own.GetFloat("speedUp")), std::pair(std::string_view("Idle"), 3.f));
    EXPECT_EQ(lua.Eval("thing:Animator_GetCurrentStateLength()"), "1.5");
    EXPECT_THAT(lua.Eval("thing:Animator_Play('Idle', 'Nobody')"), StartsWith(kTrap));
}

}  // namespace
}  // namespace veldrane
