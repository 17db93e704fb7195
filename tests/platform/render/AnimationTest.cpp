/*
 * Checks curves and gradients on their own, then the animators that play clips on spawned objects.
 * The fixture decodes assets from JSON into a map by name, and its resolver finds them there when
 * a controller or a component refers to them. Time advances as frames run, at 60 a second, so the
 * expected poses follow from frame counts. The controller test is one sequence, in which each step
 * starts from the state that the last one left.
 */
#include "platform/render/animation/Animator.h"
#include "platform/render/animation/SpriteAnimator.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "support/Engine.h"

namespace veldrane::test {
namespace {

class Animating : public testing::Test {
protected:
    // What an asset refers to is looked up in the same map, so the clips are defined before the
    // controller that names them.
    void Define(const std::string& name, std::string json) {
        assets[name] = Assets::Decode(name + ".asset", std::move(json), resolve);
    }

    std::map<std::string, AssetRef<Object>, std::less<>> assets;
    // at throws for a name that was not defined, so a misspelt reference does not pass as an empty
    // one.
    const AssetResolver resolve = [this](std::string_view name) { return assets.at(std::string(name)).Get(); };
};

TEST(Curve, IsStraightOrSmoothBetweenKeysAndHeldOutsideThem) {
    const Curve straight{{{0, 2}, {1, 4}, {3, 0}}};
    const Curve smooth{{{0, 0, 0}, {2, 1, 0}}};
    // Between keys the value is in proportion: at 0.25 it is 2 + 0.25 * 2 = 2.5, and at 2, halfway
    // from 4 to 0, it is 2. Times outside the keys give the first or last value.
    for (const auto& [time, value] : {std::pair(-1.0f, 2.0f), {0.25f, 2.5f}, {1, 4}, {2, 2}, {9, 0}}) {
        EXPECT_FLOAT_EQ(straight.Evaluate(time), value);
    }
    // With both slopes zero the curve is 3s² - 2s³, and 0.5 of 2 seconds makes s = 1/4.
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 3 / 16.0f - 2 / 64.0f);
    // A curve without keys returns the fallback passed as the second argument.
    EXPECT_EQ(Curve().Evaluate(1, 7), 7);
}

// The search that starts from the last time's keys must land where the search from the start does, whichever way
// the times jump: a step at 1 (from 4 to 8) reads 8 from either side, and a time that is not a number reads the end.
TEST(Curve, ASearchFromTheLastTimeFindsTheSameKeys) {
    const Curve stepped{{{0, 2}, {1, 4}, {1, 8}, {3, 0, -1}, {4, 1}}};
    const Gradient fading{{{0, kWhite}, {1, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}, {2, {0, 0, 0, 0}}}};
    const float times[] = {0.5f, 1, 3.5f, -2, 1, 0.99f, 9, 2, 1, NAN, 0, 4, 3, 1.5f};
    // The gradient's hint starts far past its four keys: a hint is where to begin looking, and any
    // value has to give the right result.
    size_t curveHint = 0, gradientHint = 99;
    for (const float time : times) {
        // Compared bit by bit, as the two searches have to agree exactly and not just nearly.
        EXPECT_EQ(std::bit_cast<uint32_t>(stepped.Evaluate(time, 0, curveHint)),
                  std::bit_cast<uint32_t>(stepped.Evaluate(time)))
            << time;
        const Color near = fading.Evaluate(time, gradientHint), searched = fading.Evaluate(time);
        EXPECT_EQ(std::memcmp(&near, &searched, sizeof(Color)), 0) << time;
    }
    size_t hint = 4;
    EXPECT_EQ(stepped.Evaluate(1, 0, hint), 8);
    EXPECT_EQ(stepped.Evaluate(0.5f, 0, hint), 3);
    EXPECT_EQ(stepped.Evaluate(1, 0, hint), 8);
    EXPECT_EQ(stepped.Evaluate(NAN, 0, hint), 1);
    // The hint still comes from another curve, and here there are no keys at all for it to point
    // to.
    EXPECT_EQ(Curve().Evaluate(1, 7, hint), 7);
    EXPECT_EQ(fading.Evaluate(1.5f, hint).a, 0.5f);
}

TEST_F(Animating, AnAnimatorFollowsItsParametersAndLeavesNoPoseBehind) {
    Define("rise",
           R"({"type": "AnimationClip", "tracks": [{"path": "Wing", "property": "Y", "curve": [[0, 0], [1, 60]]}]})");
    Define("spin", R"({"type": "AnimationClip", "loop": true,
                       "tracks": [{"path": "Wing", "property": "Rotation", "curve": [[0, 0], [0.5, 180]]}]})");
    Define("wing", R"({"type": "AnimatorController",
        "parameters": [{"name": "fly", "kind": "Bool"}, {"name": "Open"}],
        "states": [{"name": "idle"}, {"name": "flying", "clip": "spin"}, {"name": "opening", "clip": "rise"}],
        "transitions": [{"from": "idle", "to": "flying", "when": "fly"}, {"to": "opening", "when": "Open"},
                        {"from": "flying", "to": "idle", "when": "fly", "is": false}, {"from": "opening", "to": "idle"}]})");
    GameObject& bird = Spawn(R"({"components": {"Animator": {"controller": "wing"}},
                                 "children": [{"name": "Wing", "position": [0, 5]}]})",
                             resolve);
    Animator& animator = bird.RequireComponent<Animator>();
    const Transform& wing = bird.GetTransform().Child(0);
    RunFrames(5);

    animator.SetBool("fly", true);
    // One frame takes the transition and 45 play 0.75 seconds. The clip loops every 0.5, so it is
    // 0.25 into its second round, at 90 degrees.
    RunFrames(1 + 45);
    EXPECT_NEAR(wing.LocalEulerAngles().z, 90, 0.1);

    animator.SetBool("fly", false);
    // Now two transitions could leave "flying". The one to "opening", which names no state to come
    // from, is listed first and wins.
    animator.SetTrigger("Open");
    RunFrames(1 + 30);
    EXPECT_NEAR(wing.LocalPosition().y, 30, 0.1);
    // The new clip does not touch the rotation, so the angle that "spin" left has to be undone.
    EXPECT_EQ(wing.LocalEulerAngles().z, 0);
    EXPECT_EQ(animator.CurrentStateLength(), 1);
    // With the 30 before them these pass the clip's one second, after which the transition without
    // a condition leads back to "idle" and the wing to its own height.
    RunFrames(35);
    EXPECT_EQ(animator.CurrentState(), "idle");
    EXPECT_EQ(wing.LocalPosition().y, 5);

    animator.speed = 2;
    animator.Play("opening", 0.5f);
    // Five frames at double speed are 1/6 of a second, so the clip goes from 0.5 to 2/3 and the
    // wing to 40. The frames run while the animator is disabled must not add to that.
    RunFrames(1 + 5);
    animator.SetEnabled(false);
    RunFrames(5);
    EXPECT_NEAR(wing.LocalPosition().y, 40, 0.1);
    animator.Rebind();
    EXPECT_EQ(wing.LocalPosition().y, 5);

    EXPECT_THROW(Define("bad", R"({"type": "AnimatorController", "transitions": [{"to": "nowhere"}]})"),
                 ClientException);
}

TEST_F(Animating, ASpriteAnimatorHoldsItsLastFrameAndReplays) {
    // The frames are out of order and mixed with other sprites: the clip has to pick those with
    // its prefix and play "f_1" before "f_2".
    assets["fire"] =
        MakeAsset<Atlas>(MakeAsset<Texture>(Image(1, 1)), std::vector<AtlasSprite>{{"f_2"}, {"g"}, {"f_1"}, {"e"}});
    Define("burn", R"({"type": "AnimationClip", "atlas": "fire", "prefix": "f_", "frameRate": 10})");
    GameObject& flame = Spawn(R"({"components": {"SpriteRenderer": {}, "SpriteAnimator": {"clip": "burn"}}})", resolve);
    // A reference, so each check below reads the name shown at that moment.
    const std::string& shown = flame.RequireComponent<SpriteRenderer>().SpriteName();
    SpriteAnimator& animator = flame.RequireComponent<SpriteAnimator>();

    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(shown, "f_1");
        // Two frames at 10 a second last 0.2 seconds, so the clip is well past its end.
        RunSeconds(0.5f);
        EXPECT_EQ(shown, "f_2");
        EXPECT_FALSE(animator.IsPlaying());
        // The next round checks for "f_1" before any frame has run, so Replay has to show it at
        // once.
        animator.Replay();
    }
}

}  // namespace
}  // namespace veldrane::test
