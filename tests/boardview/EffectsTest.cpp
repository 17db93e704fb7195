/*
 * Starts the board's visual effects in bulk and checks that they draw something, come to an end
 * and hand their pooled objects back. PlayEveryBurst and PlayEveryReward start the effects, the
 * tests let time pass or empty the board, and ExpectAllBack confirms that nothing stays out of the
 * pools. Other tests hold a SpawnTicket on an object to see whether a stale tween or timer
 * recycles it too early. The beam tests work without the fixture and build a line from JSON, and
 * the last test runs a pop whose effect template is absent.
 */
#include "boardview/BoardViewTest.h"
#include "boardview/decorations/ItemBubbleHandler.h"
#include "boardview/effects/BoxingCrashHandler.h"
#include "boardview/effects/BurningHandler.h"
#include "boardview/effects/ClearAnimationHandler.h"
#include "boardview/effects/ColorMineCrashHandler.h"
#include "boardview/feedback/BubbleComboHandler.h"
#include "boardview/feedback/Fx_COMPLIMENT.h"
#include "boardview/feedback/Fx_CoinRouteeHandler.h"
#include "boardview/particles/FlowParticleHandler.h"
#include "boardview/particles/Fx_LineBBParticle.h"
#include "platform/render/renderers/LineRenderer.h"

namespace veldrane::test {
namespace {

using namespace BubbleType;
using testing::ElementsAre;

class EffectsTest : public BoardViewTest {
protected:
    // Each row pairs a bubble record with a pointer to the member function that plays its effect,
    // so a new effect is covered by adding a row. No frame runs between the rows, so the pools
    // have many objects out at once.
    void PlayEveryBurst() {
        using W = BubbleWidget;
        const struct {
            BubbleData::Bubble record;
            void (W::*effect)();
        } bursts[] = {
            {{1, 0, 0}, &W::AnimationJuiceSmall},   {{3, 0, 1}, &W::AnimationJuiceSmall},
            {{5, 0, 3}, &W::AnimationJuiceSmall},   {{8, 0, 6}, &W::AnimationJuiceSmall},
            {{1, 4}, &W::AnimationWaterBombPang},   {{3, 4}, &W::AnimationCloudSmall},
            {{5, 4, 1}, &W::AnimationWood},         {{8, 4, 0}, &W::AnimationWood},
            {{1, 8}, &W::AnimationIceCube},         {{3, 8, 3, IceCube}, &W::AnimationStorm},
            {{5, 8}, &W::AnimationLeavesCrash},     {{8, 8}, &W::AnimationCopy},
            {{4, 11}, &W::AnimationLightningCrash}, {{4, 13, 1}, &W::AnimationColorBottleCrash},
            {{1, 17}, &W::AnimationBloodFillPang},  {{4, 17}, &W::AnimationBurningBig},
            {{8, 16}, &W::AnimationBurningSmall},   {{8, 19}, &W::AnimationFruitBoxEffect},
        };
        for (const auto& [record, effect] : bursts) {
            BubbleWidget& bubble = Place(record);
            (bubble.*effect)();
            // The bubble is reset and recycled right after its effect has started. The effect
            // therefore has to run on and return its own objects without the bubble that began it.
            bubble.InitBubbleEtc();
            PrefabPoolExtensions::GreenRecycle(bubble.GetGameObject());
        }
        Ref(ColorMineCrashHandler::Create(nullptr))->Play({0.4f, -0.9f, 0}, 2);
    }

    void PlayEveryReward() {
        // Shapes 0 to 5 are compliments, while 6 and 7 become 0 and 1 for CreateMovesLeft. Even
        // shapes go left and odd ones right, from y 0.85 down to 0.22, which keeps the eight
        // banners apart in a screenshot.
        for (int shape = 0; shape < 8; ++shape) {
            const Ref banner = shape < 6 ? Fx_COMPLIMENT::Create(board.Get(), shape)
                                         : Fx_COMPLIMENT::CreateMovesLeft(board.Get(), shape - 6);
            banner->GetTransform().SetPosition({shape % 2 ? 0.26f : -0.26f, 0.85f - 0.09f * shape, 0});
            banner->Play();
        }
        for (int shape = 0; shape < 5; ++shape) {
            const Vec3 from(0.1f * shape - 0.5f, -0.9f, 0);
            Fx_CoinRouteeHandler::AnimationCoin(board.Get(), shape, from, from + Vec3(0.1f, 0.4f, 0), 0.8f, 0, {});
        }
        BubbleComboHandler::Show(board.Get(), {0.4f, -0.9f, 0}, 2500);
        Ref(BoxingCrashHandler::CreateBoxingShock(board.Get()))->PlayBoxingShock({0.4f, -0.7f, 0}, {0.4f, -0.6f, 0});
        Ref(ItemBubbleHandler::CreateRocketShock(board.Get()))->PlayRocketShock({0.15f, -1, 0}, {0, 1, 0}, 0.6f);
        Ref(BurningBigHandler::CreateBurningCat(nullptr))->Play();
        const Ref clear = ClearAnimationHandler::Create(board.Get());
        clear->GetTransform().SetPosition({0, -0.1f, 0});
        clear->PlayHappyPop();
    }

    // The wait has to outlast the longest effect started here, because an object that is still
    // playing counts as handed out.
    static void ExpectAllBack() {
        RunSeconds(5.5f);
        EXPECT_EQ(PrefabPoolExtensions::HandedOutCount(), 0);
        EXPECT_EQ(Graphics::Stats().vertices, 0);
    }
};

TEST_F(EffectsTest, EveryEffectIsDrawnAndGoesBackToItsPool) {
    for (const bool isReward : {false, true}) {
        isReward ? PlayEveryReward() : PlayEveryBurst();
        // The counts add up, so the pictures show frames 6, 16, 30 and 75, while the file name
        // carries the step alone: "bursts-45" is frame 75.
        for (const int frames : {6, 10, 14, 45}) {
            RunFrames(frames);
            Screenshot(fmt::format("{}-{}", isReward ? "rewards" : "bursts", frames));
            EXPECT_GT(Graphics::Stats().vertices, 0);
        }
        ExpectAllBack();
    }
}

TEST_F(EffectsTest, ALevelLoadAtAnyMomentLeavesNothingBehind) {
    // Zero empties the board before any time has passed, the later moments catch tweens halfway.
    // ExpectAllBack at the end of a round means the next one starts with nothing handed out.
    for (const float seconds : {0.0f, 0.1f, 0.5f, 0.9f}) {
        SCOPED_TRACE(seconds);
        PlayEveryBurst();
        PlayEveryReward();
        RunSeconds(seconds);
        EmptyBoard();
        ExpectAllBack();
    }
}

TEST_F(EffectsTest, AnOldTweenDoesNotTakeAnObjectFromItsNextUser) {
    std::vector<int> arrivals;
    Fx_CoinRouteeHandler::AnimationCoin(board.Get(), 0, {}, {0.4f, 0, 0}, 0.8f, 13,
                                        [&](int type) { arrivals.push_back(type); });
    Ref(Fx_COMPLIMENT::Create(board.Get(), 0))->Play();
    Place({}).AnimationFruitBoxEffect();
    RunSeconds(0.2f);
    EXPECT_TRUE(arrivals.empty());
    // The board is emptied while the coin, banner and box are still playing. The same three kinds
    // are then spawned again, so the pools may hand out the very objects that the old tweens were
    // driving.
    EmptyBoard();

    const SpawnTicket coin(Fx_CoinRouteeHandler::CreateCoin(board.Get(), 0));
    const SpawnTicket banner(Ref(Fx_COMPLIMENT::Create(board.Get(), 0))->GetGameObject());
    const SpawnTicket box(PrefabPoolExtensions::SpawnGameObject(board.Get(), "addons/pembas/PS_FruitBoxEffect"));
    RunSeconds(2);
    // A ticket turns false once its object is recycled, so a leftover tween that returned one
    // would show here. The new banner is not played, so confetti could come only from the old one.
    EXPECT_TRUE(coin && banner && box);
    EXPECT_FALSE(GameObject::Find("PS_Confetti2DEffect"));
    // The 13 is reported exactly once, although the board was emptied 0.2 seconds into the coin's
    // flight.
    EXPECT_THAT(arrivals, ElementsAre(13));
    EXPECT_THROW(Fx_CoinRouteeHandler::CreateShape(board.Get(), 5), ClientException);
}

TEST_F(EffectsTest, ASlowMineBeamGoesBackWhenItsEffectIsUsedAgain) {
    Ref(ColorMineCrashHandler::Create(nullptr))->Play({0, 1, 0}, 0.01f);
    RunSeconds(0.7f);
    // At 0.01 one object is still out after 0.7 seconds. Playing the effect again has to bring it
    // back along with the new ones.
    EXPECT_EQ(PrefabPoolExtensions::HandedOutCount(), 1);
    Ref(ColorMineCrashHandler::Create(nullptr))->Play({0, 1, 0}, 2);
    ExpectAllBack();
}

// PlayAt asks for a return after 0.2 seconds and the next call moves it to 1. The object has to be
// out at 0.9 and back at 1.1, so the first timer must no longer act.
TEST_F(EffectsTest, OnlyTheLaterDelayedReturnCounts) {
    const SpawnTicket stars(FlowParticleHandler::PlayAt("addons/pembas/StarExplosion", {}, 0.2f));
    stars.Get()->RequireComponent<FlowParticleHandler>().DeadToGreenRecycle(1);
    RunSeconds(0.9f);
    EXPECT_TRUE(stars);
    RunSeconds(0.2f);
    EXPECT_FALSE(stars);
}

// The fields are a piece of JSON pasted behind a comma, so they can't be empty. The default floats
// describe a 2 by 2 sheet with frames 0 to 3, and the resolver returns this one material for
// whatever name is asked.
GameObject& SpawnBeam(std::string_view fields, std::string_view floats = R"({"_SizeX": 2, "_SizeY": 2, "_Index": 0})") {
    const AssetRef<Object> material =
        Assets::Decode("sheet.mat", fmt::format(R"({{"type": "Material", "floats": {}}})", floats), {});
    return Spawn(fmt::format(R"({{"name": "Beam", "components": {{"LineRenderer": {{"material": "sheet"}},
                                  "Fx_LineBBParticle": {{"mEndPos": [2, 0, 0], {}}}}}}})",
                             fields),
                 [&](std::string_view) { return material.Get(); });
}

TEST(BeamTest, StepsThroughItsSheet) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Once", "12333333"}, {"Loop", "12301230"}, {"PingPong", "12321012"}};
    for (const auto& [loop, expected] : cases) {
        GameObject& beam =
            SpawnBeam(fmt::format(R"("mUVAnimType": "SeqAnim", "mLoopType": "{}", "mInterval": 0.01)", loop));
        std::string frames;
        while (frames.size() < expected.size()) {
            RunFrames();
            const std::string frame =
                fmt::format("{}", beam.RequireComponent<LineRenderer>().OwnMaterial()->GetFloat("_Index"));
            // Zeros before the first step are skipped, so the test doesn't depend on how long
            // frame 0 is shown at the start. Later zeros count: Loop goes from 3 to 0, and
            // PingPong passes 0 on its way back up.
            if (!frames.empty() || frame != "0") frames += frame;
        }
        EXPECT_EQ(frames, expected);
    }
}

TEST(BeamTest, GrowsToItsEndsAndScrollsThereAndBack) {
    auto& line = SpawnBeam(R"("mExtendTime": 0.5, "mUVAnimType": "Roll", "mLoopType": "PingPong", "rollSpeed": [1, 0])")
                     .RequireComponent<LineRenderer>();
    RunSeconds(0.25f);
    // Half of the 0.5 seconds has passed, so the far end is about halfway to x = 2.
    EXPECT_NEAR(line.Point(2).x, 1, 0.15f);
    RunSeconds(1);
    ASSERT_EQ(line.PointCount(), 3);
    EXPECT_EQ(line.Point(1), Vec3(1, 0, 0));
    // At speed 1 the offset has climbed to 1 and come back by 0.25 after 1.25 seconds, which
    // leaves 0.75.
    EXPECT_NEAR(line.OwnMaterial()->mainTextureOffset.x, 0.75f, 0.05f);
}

TEST(BeamTest, ReportsAMaterialThatIsNoSheet) {
    LogCapture log;
    // Empty floats leave out the sheet's size and index. Two frames must give a single error, and
    // the line gets no points.
    const GameObject& beam = SpawnBeam(R"("mSegment": 2)", "{}");
    RunFrames(2);
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(testing::StartsWith("[LineBBParticle]检测到非法Shader!GameObject路径: /Beam|材质: sheet")));
    EXPECT_EQ(beam.RequireComponent<LineRenderer>().PointCount(), 0);
}

TEST(MissingTemplatesTest, APopStillReportsItsPoints) {
    TestContent()
        .Template("addons/pembas/BubbleWidget", R"({"components": {"BubbleWidget": {}}, "children": [
        {"name": "BBL", "components": {"SpriteWidget": {}}}, {"name": "BBL02", "components": {"SpriteWidget": {}}},
        {"name": "InSprite", "components": {"SpriteWidget": {}}}]})")
        .StartWithPools();
    LogCapture log;
    const Ref cloud = BubbleWidget::Create(nullptr);
    cloud->SetData({.t = Cloud}, BubbleState::Copy, 0);
    int score = 0;
    // CloudBubble has no template here, so an error is logged. The coroutine still has to reach
    // its callback, or the 50 points would be lost.
    cloud->StartRoutine(cloud->CoAnimationCloud(0, 1, true, [&](BubbleWidget&, int points) { score += points; }));
    RunSeconds(0.2f);
    EXPECT_EQ(score, 50);
    EXPECT_THAT(log.TakeErrors(), testing::Contains(testing::HasSubstr("addons/pembas/CloudBubble")));
}

}  // namespace
}  // namespace veldrane::test
