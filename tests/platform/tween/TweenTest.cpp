/*
 * Plays tweens on a box in frames of a tenth of a second and compares positions, angles and
 * callback notes with values worked out by hand. A test sets up tweens through MoveX or Tweens,
 * lets Pass step the frame loop, then reads X, Angle or mNotes. Frames run only inside Pass, so
 * nothing plays between two calls. Checks on the way allow kClose, while the end of a tween is
 * often compared exactly.
 */
#include "platform/core/Time.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/scene/FrameLoop.h"
#include "platform/tween/Tweens.h"
#include "support/Engine.h"

namespace veldrane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr float kClose = 1e-3f;

class TweenTest : public testing::Test {
protected:
    // In frames of a tenth of a second.
    static void Pass(float seconds) {
        // Rounding keeps a product just below a whole number from losing a frame; Pass(0.7f) runs
        // seven steps.
        for (int frames = RoundToInt(seconds * 10); frames > 0; --frames) FrameLoop::Step(0.1f);
    }
    Tween MoveX(float x, float seconds) { return Tweens::LocalMove(mBox, {x, 0, 0}, seconds).SetEase(Ease::Linear); }
    TweenCallback Note(std::string text) {
        return [this, text] { mNotes.push_back(text); };
    }
    float X() const { return mBox.LocalPosition().x; }
    float Angle() const { return mBox.LocalEulerAngles().z; }

    Transform& mBox = GameObject::Create("Box").GetTransform();
    std::vector<std::string> mNotes;
};

// The rows follow from the curves' formulas. InSine at 2/3 is 1 - cos(60°) = 0.5, and OutExpo at
// 0.1 is 1 - 2^-1 = 0.5. With no ease set, 0.5 gives 1 - 0.5² = 0.75.
TEST(EaseTest, CurvesPassThroughKnownPoints) {
    const std::tuple<const char*, float, float> cases[] = {
        {"unset", 0.5f, 0.75f},          {"LINEAR", 0.3f, 0.3f},
        {"InSine", 2 / 3.0f, 0.5f},      {"OutSine", 1 / 3.0f, 0.5f},
        {"InOutQuad", 0.75f, 0.875f},    {"InOutCubic", 0.25f, 0.0625f},
        {"InQuint", 0.5f, 1 / 32.0f},    {"OutExpo", 0.1f, 0.5f},
        {"InCirc", 0.6f, 0.2f},          {"InBack", 0.5f, -0.0877f},
        {"OutBack", 0.5f, 1.0877f},      {"OutBounce", 4 / 11.0f, 1},
        {"OutBounce", 6 / 11.0f, 0.75f}, {"OutBounce", 9 / 11.0f, 0.9375f},
        {"OutElastic", 0.3f, 0.875f},    {"Flash", 1 / 3.0f, 1},
        {"InFlash", 0.5f, 0.25f},
    };
    for (const auto& [name, progress, value] : cases) {
        EXPECT_NEAR(Eased(EaseByName(name).value(), progress), value, kClose) << name << " at " << progress;
    }
    EXPECT_EQ(EaseByName("OutBounce"), static_cast<Ease>(30));
    EXPECT_FALSE(EaseByName("Wobbly"));
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndRunsOnAHiddenObjectInScaledTime) {
    const Tween tween = Tweens::LocalMove(mBox, {120, 0, 0}, 1).SetDelay(0.5f).OnComplete(Note("done"));
    mBox.GetGameObject().SetActive(false);
    Pass(0.3f);
    mBox.SetLocalPosition({20, 0, 0});
    Pass(0.7f);
    // Half of the second that passed was delay, so the default ease stands at 0.75. From the 20
    // read after the delay that makes 20 + 100 * 0.75 = 95; a start read at creation would give
    // 90.
    EXPECT_NEAR(X(), 95, kClose);

    Time::SetScale(0);
    Pass(1);
    EXPECT_NEAR(X(), 95, kClose);
    Time::SetScale(1);
    Pass(0.5f);
    EXPECT_EQ(X(), 120);
    EXPECT_THAT(mNotes, ElementsAre("done"));
    EXPECT_FALSE(tween.IsAlive());
}

TEST_F(TweenTest, BadDurationsFinishAtTheFirstStepAndTinyLoopsDoNotHang) {
    for (const float seconds : {0.0f, -1.0f, NAN, INFINITY}) {
        mBox.ResetLocal();
        MoveX(7, seconds).OnComplete(Note("done"));
        Pass(0.1f);
        EXPECT_EQ(X(), 7);
    }
    // SetSpeedBased turns the last argument into a speed. The box still stands at 7, so this is no
    // distance at no speed, and it adds the fifth note.
    MoveX(7, 0).SetSpeedBased().OnComplete(Note("done"));
    Tweens::NewSequence().SetLoops(kLoopForever);
    // One frame holds 5000 of these loops, and the sequence above has no length at all. The test
    // needs Pass to return in spite of both.
    Tweens::NewSequence().Append(MoveX(9, 2e-5f)).SetLoops(std::numeric_limits<int>::max());
    Pass(1);
    EXPECT_EQ(mNotes.size(), 5);
}

TEST_F(TweenTest, KillLeavesTheValueAndCompleteJumpsAndCalls) {
    const Tween killed = MoveX(100, 1).SetId(std::string("a long id, compared by value")).OnComplete(Note("killed"));
    Pass(0.5f);
    EXPECT_EQ(Tweens::Kill("other"), 0);
    // The tween is filed under the Transform it moves; the GameObject is a different key.
    EXPECT_EQ(Tweens::Kill(mBox.GetGameObject()), 0);
    EXPECT_EQ(Tweens::Kill("a long id, compared by value"), 1);

    // The new tween takes the old one's place in the pool, out of reach of the old handle.
    MoveX(200, 1).SetDelay(5).OnComplete(Note("completed"));
    // If this reached the new tween, Complete below would count 0 instead of 1.
    killed.Kill();
    Pass(0.5f);
    EXPECT_NEAR(X(), 50, kClose);
    EXPECT_EQ(Tweens::Complete(mBox), 1);
    EXPECT_EQ(X(), 200);
    EXPECT_THAT(mNotes, ElementsAre("completed"));
}

// A text id hashed once is the same key as the text itself, however each tween was filed.
TEST_F(TweenTest, ATextIdHashedBeforeIsTheTextItself) {
    const std::string id = "12345";
    const TweenKey hashed(id, TweenKey::HashOf(id));
    MoveX(100, 1).SetId(id);
    MoveX(100, 1).SetId(hashed);
    EXPECT_EQ(Tweens::Complete(hashed), 2);
    MoveX(100, 1).SetId(hashed);
    EXPECT_EQ(Tweens::Kill(TweenKey("12346", TweenKey::HashOf("12346"))), 0);
    EXPECT_EQ(Tweens::Kill(id), 1);
}

TEST_F(TweenTest, AnEndlessLoopIgnoresCompleteAndATweenWithoutAutoKillStays) {
    const Tween swing = MoveX(100, 1).SetLoops(kLoopForever, LoopKind::Yoyo).SetSnapping();
    // After 1.3 s the yoyo is 0.3 s into its way back, at 70. Snapping to whole numbers allows the
    // exact comparison.
    Pass(1.3f);
    Tweens::Complete(mBox);
    EXPECT_EQ(X(), 70);
    Tweens::CompleteAndKill(mBox);
    EXPECT_FALSE(swing.IsAlive());

    // Starting from the 70 left behind, two yoyo loops end at 70 again. The later Complete must
    // not call back a second time.
    const Tween kept = MoveX(0, 0.2f).SetLoops(2, LoopKind::Yoyo).SetAutoKill(false).OnComplete(Note("done"));
    Pass(1);
    kept.Complete();
    EXPECT_EQ(X(), 70);
    EXPECT_TRUE(kept.IsAlive() && !kept.IsPlaying());
    EXPECT_THAT(mNotes, ElementsAre("done"));
}

TEST_F(TweenTest, ASequenceLaysOutItsMembersAndOwnsThem) {
    auto& sprite = mBox.GetGameObject().AddComponent<SpriteRenderer>();
    // PrependInterval shifts everything by a second: move from 1 to 2, fade from 1.3 to 1.8, move
    // back from 2.5 to 3.5. The callback lands at 4 and stretches the sequence to end there.
    Tweens::NewSequence()
        .Append(MoveX(100, 1).SetId("member").OnComplete(Note("arrived")))
        .Join(Tweens::Fade(sprite, 0, 0.5f).SetEase(Ease::Linear).SetDelay(0.3f))
        .AppendInterval(0.5f)
        .Append(MoveX(0, 1))
        .InsertCallback(3, Note("late"))
        .PrependInterval(1)
        .OnComplete(Note("done"));
    // Inside a sequence, a member can't be reached by its own id or target.
    EXPECT_EQ(Tweens::Kill("member") + Tweens::Kill(mBox), 0);

    Pass(1.5f);
    // At 1.5 s the move is half done and the fade is 0.2 s into its 0.5 s, so alpha is 1 - 0.4.
    EXPECT_NEAR(X(), 50, kClose);
    EXPECT_NEAR(sprite.color.a, 0.6f, kClose);
    Pass(1.2f);
    EXPECT_NEAR(X(), 80, kClose);
    Pass(1.2f);
    EXPECT_THAT(mNotes, ElementsAre("arrived"));
    Pass(0.1f);
    EXPECT_THAT(mNotes, ElementsAre("arrived", "late", "done"));
    EXPECT_EQ(Tweens::AliveCount(), 0);
}

TEST_F(TweenTest, CompletingASequenceRunsItsPendingCallbacksOnlyOnRequest) {
    for (const InnerCallbacks inner : {InnerCallbacks::Skip, InnerCallbacks::Run}) {
        mBox.ResetLocal();
        Tweens::NewSequence()
            .SetId("s")
            .AppendCallback(Note("first"))
            .Append(MoveX(10, 1))
            .AppendCallback(Note("second"))
            .Append(MoveX(30, 1))
            .OnComplete(Note("done"));
        Pass(0.5f);
        // The first callback has already run, so only the second is pending: Skip drops it, Run
        // calls it before "done".
        Tweens::Complete("s", inner);
        EXPECT_EQ(X(), 30);
    }
    EXPECT_THAT(mNotes, ElementsAre("first", "done", "first", "second", "done"));
}

TEST_F(TweenTest, SequencesRestartAndAYoyoReversesItsPauses) {
    Tweens::NewSequence().Append(MoveX(10, 1)).Append(MoveX(30, 1)).AppendCallback(Note("lap")).SetLoops(2);
    Pass(2.5f);
    EXPECT_NEAR(X(), 5, kClose);
    Pass(2);
    EXPECT_THAT(mNotes, ElementsAre("lap", "lap"));

    mBox.ResetLocal();
    Tweens::NewSequence().Append(MoveX(10, 1)).Append(MoveX(30, 1)).AppendInterval(1).SetLoops(-1, LoopKind::Yoyo);
    Pass(0.5f);
    // Samples fall at 0.5 s, 1.5 s and so on, in laps of 3 s. The way back begins with the pause,
    // hence 30 twice; the third lap turns at 0, hence 5 twice.
    for (const float x : {5, 20, 30, 30, 20, 5, 5, 20}) {
        EXPECT_NEAR(X(), x, kClose);
        Pass(1);
    }
}

TEST_F(TweenTest, CallbacksMayKillCompleteCreateAndThrow) {
    EngineLogCapture log;
    Tweens::NewSequence()
        .SetId("self")
        .InsertCallback(0.1f, [] { Tweens::Complete("self"); })
        .InsertCallback(0.1f, Note("skipped"))
        .Append(MoveX(10, 1))
        .OnComplete([this] {
            // The victim must stay silent although it is due in this same step. The new tween
            // takes the id after the kill, so it survives and brings the box to 20.
            Tweens::Kill("self");
            Tweens::Kill("victim");
            MoveX(20, 0.2f).SetId("self");
            throw ClientException("broken callback");
        });
    Tweens::NewSequence().SetId("victim").OnComplete(Note("victim"));
    Tweens::NewSequence().OnComplete(Note("bystander"));

    Pass(0.1f);
    EXPECT_EQ(X(), 10);
    Pass(0.2f);
    EXPECT_EQ(X(), 20);
    EXPECT_THAT(mNotes, ElementsAre("bystander"));
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("broken callback")));
}

TEST_F(TweenTest, EndsSilentlyWithItsObjectAndLetsGoOfItsCallbacks) {
    EngineLogCapture log;
    // The count returns to 1 only when the stored callback is destroyed, not merely left uncalled.
    const auto held = std::make_shared<int>();
    Transform& other = GameObject::Create("Other").GetTransform();
    MoveX(1, 1).OnComplete([held] {});
    MoveX(1, 1).SetTarget(other).OnComplete(Note("retargeted"));
    Tweens::NewSequence().Append(MoveX(1, 1)).AppendCallback(Note("orphan"));
    // This sequence outlives the box because it still has a member on the other object; the one
    // above has none.
    Tweens::NewSequence().Append(MoveX(1, 1)).Append(Tweens::ScaleX(other, 2, 1)).OnComplete(Note("survivor"));
    Pass(0.2f);
    DestroyNow(&mBox.GetGameObject());
    Pass(2);

    EXPECT_EQ(other.LocalScale(), Vec3(2, 1, 1));
    EXPECT_THAT(mNotes, ElementsAre("survivor"));
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(TweenTest, RotatesTheShortWayByRawNumbersOrByAdding) {
    const auto halfWay = [this](float from, float to, RotateMode mode) {
        mBox.SetLocalEulerAngles({0, 0, from});
        Tweens::LocalRotate(mBox, {0, 0, to}, 1, mode).SetEase(Ease::Linear);
        Pass(0.5f);
        Tweens::Kill(mBox);
        return Angle();
    };
    EXPECT_NEAR(halfWay(-5, 15, RotateMode::Shortest), 5, 0.01f);
    // Angles read back from 0 to 360, so -90 starts as 270, and half of the raw way to -90 is 90.
    // Likewise -360 starts as 0 and is at -180, read as 180.
    EXPECT_NEAR(halfWay(-90, -90, RotateMode::Raw), 90, 0.01f);
    EXPECT_NEAR(halfWay(-360, -360, RotateMode::Raw), 180, 0.01f);

    mBox.ResetLocal();
    Tweens::LocalRotate(mBox, {0, 0, -60}, 0.3f, RotateMode::Add);
    Pass(0.1f);
    // The turns overlap, yet each adds its full -60: -120 reads as 240.
    Tweens::LocalRotate(mBox, {0, 0, -60}, 0.3f, RotateMode::Add);
    Pass(0.5f);
    EXPECT_NEAR(Angle(), 240, 0.01f);
}

TEST_F(TweenTest, APathIsCopiedStartsWhereTheObjectIsAndKeepsItsSpeedInASequence) {
    Vec3 points[] = {{30, 0, 0}, {30, 70, 0}};
    Tweens::NewSequence()
        .Append(Tweens::LocalPath(mBox, points, 50).SetSpeedBased().SetEase(Ease::Linear))
        .AppendCallback(Note("arrived"));
    points[0] = points[1] = Vec3(-1);

    Pass(1);
    EXPECT_NEAR(glm::distance(mBox.LocalPosition(), Vec3(30, 20, 0)), 0, kClose);
    Pass(0.9f);
    EXPECT_THAT(mNotes, IsEmpty());
    Pass(0.1f);
    EXPECT_THAT(mNotes, ElementsAre("arrived"));
    EXPECT_EQ(mBox.LocalPosition(), Vec3(30, 70, 0));
}

TEST_F(TweenTest, ACurvedPathBulgesThroughItsPointsAndAPunchComesBack) {
    const Vec3 arch[] = {{0, 0, 0}, {50, 50, 0}, {100, 0, 0}};
    Tweens::Path(mBox, arch, 1, PathKind::CatmullRom).SetEase(Ease::Linear);
    Pass(0.3f);
    EXPECT_GT(mBox.Position().y, X() + 3);
    Pass(0.2f);
    EXPECT_NEAR(glm::distance(mBox.Position(), arch[1]), 0, 0.01f);
    Pass(0.5f);

    Tweens::PunchPosition(mBox, {12, 0, 0}, 0.6f);
    Pass(0.2f);
    EXPECT_NEAR(X(), 112, kClose);
    Pass(0.4f);
    EXPECT_EQ(X(), 100);
}

TEST_F(TweenTest, AWarmPoolAllocatesNothing) {
    const auto play = [this] {
        const Vec3 points[] = {{1, 2, 0}, {3, 0, 0}};
        // Each round plays 0.3 s of a one-second sequence, so this finishes the previous one,
        // whose callback resets the box. The first round finds nothing.
        Tweens::Complete("StartFingerAnimation");
        Tweens::NewSequence()
            .SetId("StartFingerAnimation")
            .Append(Tweens::LocalPath(mBox, points, 1, PathKind::CatmullRom))
            .Join(Tweens::ScaleX(mBox, 2, 1))
            .OnComplete([this] { mBox.ResetLocal(); });
        Pass(0.3f);
    };
    for (int i = 0; i < 6; ++i) play();
    const size_t before = AllocationCount();
    for (int i = 0; i < 6; ++i) play();
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(TweenTest, ASequenceOnANodeThatServedAPlainTweenAllocatesNothing) {
    Tweens::SetCapacity(8, 0);
    MoveX(1, 0.1f);
    Pass(0.2f);
    const size_t before = AllocationCount();
    Tweens::NewSequence().Insert(0, MoveX(2, 0.1f)).Insert(0.1f, MoveX(3, 0.1f)).Insert(0.2f, MoveX(4, 0.1f));
    // Compared before another frame runs, so this covers building the sequence, not playing it.
    EXPECT_EQ(AllocationCount(), before);
    Pass(0.4f);
    EXPECT_NEAR(X(), 4, kClose);
}

}  // namespace
}  // namespace veldrane::test
