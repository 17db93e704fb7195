/*
 * Builds bubbles from records and checks what is seen of them: sprite names, sizes, depths,
 * offsets, decorations and alpha. Some tests fill a whole board to watch pictures, draw calls and
 * allocations, while others place one record at a time and read the widget straight away or after
 * a few frames. Widgets and decorations come from pools, so several tests reuse them on purpose to
 * show that nothing of the last record stays behind.
 */
#include "boardview/BoardViewTest.h"
#include "boardview/bubble/BubbleSprite.h"
#include "boardview/decorations/ColorMineHandler.h"
#include "boardview/decorations/CreatorBubbleHandler.h"
#include "boardview/decorations/IceCubeBubbleHandler.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/render/animation/Animator.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/board/CrossBoard.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane::test {
namespace {

using namespace BubbleType;
using testing::ElementsAre;

class BubbleLookTest : public BoardViewTest {
protected:
    void PlaceEveryType() {
        for (int color = 0; color < 7; ++color) {
            Place({color, 0, color, Normal});
            // A two-colour code holds one colour in its units digit and the other, plus one, in
            // its tens digit. Colour 0 gives 20 and colour 6 gives 16, so the two halves always
            // differ.
            Place({color, 1, 10 * ((color + 1) % 7 + 1) + color, Normal});
            Place({color, 2, color, ColorMine});
            Place({color, 3, color, Morph});
        }
        Place({7, 0, ColorCode::kRandom, Normal});
        int cell = 0;
        for (const int type :
             {Copy,        Spike,        Lightning,    FruitPackItem, Bomb,          Rainbow,        Cloud,
              Rocket,      GoldCoin,     ColorBottle,  GhostEnable,   GhostDisable,  WaterBomb,      JuiceCupItem,
              SpikeEnable, SpikeDisable, Waterballoon, BalloonBomb,   BalloonRocket, BalloonRainbow, Paint}) {
            // The 21 types go nine to a row, filling rows 4 and 5 and the first three cells of row
            // 6.
            Place({cell % 9, 4 + cell / 9, 0, type});
            ++cell;
        }
        for (int x = 0; x < 9; ++x) {
            // Rows 7 to 9 get plain bubbles and one wing first, because the covers and spawners
            // placed next share cells with them and need something underneath.
            for (int y = 7; y < 10; ++y) Place({x, y, (x + y) % 7, x == 8 && y == 8 ? Wing : Normal});
        }
        // The second argument raises the depth, so that a cover is drawn over the bubble already
        // in its cell.
        for (const auto& [x, type] : {std::pair{1, Rope}, {3, RotaryWheel}, {5, WaterFog}, {6, Leaves}})
            Place({x, 8, 0, type}, 4);
        for (const auto& [x, type] : {std::pair{2, Bee}, {4, Ladybird}})
            Place({x, 7, 0, type}, CrossBoard::kCreatorDepth);
        for (const auto& [shape, x] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 5}, {4, 8}}) Place({x, 12, shape, Wood});
        for (const auto& [shape, x] : {std::pair{0, 0}, {1, 2}, {2, 4}, {3, 8}}) Place({x, 16, shape, IceCube});
        Place({2, 19, 2, LargeBalloon});
    }
};

TEST_F(BubbleLookTest, ABoardOfEveryTypeHasAllItsPicturesAndFewDrawCalls) {
    PlaceEveryType();
    RunSeconds(2.5f);
    Screenshot("every-type");

    std::vector<Ref<SpriteWidget>> sprites;
    board->GetComponentsInChildren(sprites);
    // A widget without a picture prints the name it asked for, which points to the missing sprite.
    for (const Ref<SpriteWidget>& sprite : sprites) EXPECT_TRUE(sprite->HasSprite()) << sprite->SpriteName();
    // The atlas before and after the three pictures of ice, and the bomb's sparks.
    EXPECT_LE(Graphics::Stats().drawCalls, 6);
}

TEST_F(BubbleLookTest, IdleFramesAllocateNothing) {
    PlaceEveryType();
    // The long run lets one-off work of the first seconds, such as growing buffers, finish before
    // the count is taken. After it, a single allocation in five seconds fails the test.
    RunSeconds(20);
    const size_t before = AllocationCount();
    RunSeconds(5);
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(BubbleLookTest, SpritesFollowTheRecord) {
    // The meaning of c depends on the type: 3 is a shape for wood but yellow for a large balloon.
    // Leaves take their depth from their cell, so neighbours differ: 13 at (0, 0), 12 at (1, 0)
    // and 10 at (1, 1). A type without a picture keeps the plain width and depth with an empty
    // name.
    const struct {
        BubbleData::Bubble record;
        std::string_view sprite;
        int width, depth;
        Vec2 offset{0};
    } cases[] = {
        {{.c = 11}, "BBL-GREEN", 72, 10},
        {{.c = 99}, "BBL-RANDOM", 72, 10},
        {{.c = 2, .t = Wood}, "WOOD-BLOCK-LARGE-1", 136, 10, {34, 0}},
        {{.c = 3, .t = Wood}, "WOOD-BLOCK-LARGE-2", 136, 10, {0, 29}},
        {{.c = 3, .t = LargeBalloon}, "BBL-YELLOW", 176, 10, {0, -5}},
        {{.t = Rope}, "BBL-ROPE", 126, 18},
        {{0, 0, 0, Leaves}, "BBL-LEAVES", 80, 13},
        {{1, 0, 0, Leaves}, "BBL-LEAVES", 80, 12},
        {{1, 1, 0, Leaves}, "BBL-LEAVES", 80, 10},
        {{.t = Event}, "", 72, 10},
    };
    for (const auto& [record, name, width, depth, offset] : cases) {
        SCOPED_TRACE(name);
        const SpriteWidget& sprite = *Place(record).mBubbleSprite;
        EXPECT_EQ(sprite.SpriteName(), name);
        EXPECT_EQ(sprite.Width(), width);
        EXPECT_EQ(sprite.Depth(), depth);
        EXPECT_EQ(Vec2(sprite.GetTransform().LocalPosition()), offset);
        // Giving the bubble back lets the next case run on a used widget, where a width, depth or
        // offset that is not set again would show.
        EmptyBoard();
    }
    // In code 11 the units digit 1 is green, on the main sprite, and the tens digit 1 less one is
    // colour 0, red, on the second.
    EXPECT_EQ(Place({.c = 11}).mBubbleSprite2->SpriteName(), "FUSION-RED");
    EXPECT_EQ(Place({.c = 99, .t = Morph}).mBubbleInSpr->SpriteName(), "BBL-RED");
}

TEST_F(BubbleLookTest, CodesOutsideTheTablesShowNothing) {
    // These codes try both digits: 8 is past the seven colours, and 89 is so in each half. The
    // smallest int cannot be negated and leaves -8 as its remainder by ten, so a table index
    // worked out from it without a range check would be negative.
    for (const int code : {-1, 8, 89, 99, std::numeric_limits<int>::min()}) {
        for (const int type : {Normal, Morph, Wood, IceCube, LargeBalloon, ColorMine, Wing}) {
            BubbleWidget& bubble = Place({.c = code, .t = type});
            // These calls choose pictures by the code as well, so each must cope with a code that
            // has none, and on types it is not meant for.
            bubble.SetIceLongstop();
            bubble.AnimationStorm();
            bubble.AnimationColorBottleCrash();
            bubble.AnimationDropSmall();
        }
    }
    RunFrames(2);
    // The editor's brush keeps any code on a large balloon or a morph: those show the random colour.
    for (const int code : {99, 23}) {
        EXPECT_EQ(Place({.c = code, .t = LargeBalloon}).mBubbleSprite->SpriteName(), "BBL-RANDOM") << code;
        EXPECT_EQ(Place({.c = code, .t = Morph}).mBubbleInSpr->SpriteName(), code == 99 ? "BBL-RED" : "BBL-RANDOM");
    }
    EXPECT_FALSE(Place({.c = 100}).mBubbleSprite->GetGameObject().ActiveSelf());
    // The list must hold this one error, so the codes tried earlier in the test have to pass
    // without logging.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("bubble color is not match - 100"));
}

TEST_F(BubbleLookTest, ARebuildGivesTheOldDecorationBack) {
    BubbleWidget& bubble = Place({.t = Cloud});
    for (const int type : {Wing, Bee, Ladybird, ColorMine, Normal}) {
        bubble.mBubbleInfo.t = type;
        bubble.DoDataExchange();
        // The count is the bubble plus its one decoration, and a plain bubble has none. A
        // decoration not given back at a rebuild would make it 3 at the next type.
        EXPECT_EQ(PrefabPoolExtensions::HandedOutCount(), type == Normal ? 1 : 2);
    }
}

// A bee or a ladybird is seen on its bubble from the start, above the bubble and any cover of its cell, at the
// lowest offset that the board gives a spawner too; it beats its wings while it hops, and only then.
TEST_F(BubbleLookTest, SpawnersAreSeenOverTheirCellAndFlyWhenTheyHop) {
    constexpr int kHoppedDepth = 2;
    for (const auto& [type, wingsAtRest] : {std::pair{Bee, true}, {Ladybird, false}}) {
        SCOPED_TRACE(type);
        const BubbleWidget& bubble = Place({.c = 3});
        // All three are placed in cell (0, 0), so depth alone decides what is seen on top.
        const SpriteWidget& rope = *Place({.t = Rope}, CrossBoard::kCoverDepth).mBubbleSprite;
        BubbleWidget& spawner = Place({.t = type}, kHoppedDepth);
        RunFrames(2);

        // The look hangs on the animator's object. Without an animator the pointer stays null, and
        // the assertion ends the test before it is used.
        const auto* look = spawner.animator ? spawner.animator->GetComponent<CreatorBubbleHandler>() : nullptr;
        ASSERT_TRUE(look);
        const SpriteWidget& body = *look->mBody;
        EXPECT_TRUE(body.HasSprite()) << body.SpriteName();
        EXPECT_TRUE(body.GetGameObject().ActiveInHierarchy());
        EXPECT_GT(body.Depth(), rope.Depth());
        EXPECT_GT(body.Depth(), bubble.mBubbleSprite->Depth());
        // Its picture, margins and all, is no larger than its bubble, whose colour shows beside it.
        const float width = body.Width() * body.GetTransform().WorldScale().x;
        // World scale is included on both sides, since the spawner's picture and the bubble may be
        // scaled differently. The body has to be between 0.6 and 1 times the bubble's width.
        const float bubbleWidth = bubble.mBubbleSprite->Width() * bubble.mBubbleSprite->GetTransform().WorldScale().x;
        EXPECT_GT(width, 0.6f * bubbleWidth);
        EXPECT_LE(width, bubbleWidth);

        const SpriteWidget* wings = K2UIPrefs::FindCallSprite(look->GetGameObject(), "wings");
        ASSERT_TRUE(wings);
        EXPECT_EQ(wings->GetGameObject().ActiveInHierarchy(), wingsAtRest);
        // Three frames into the 0.3 s hop the wings must beat, and 0.5 s later they must be at
        // rest. A bee's wings are visible in both states, so for it the \"fly\" value is what
        // tells them apart.
        Start(spawner.CoAnimationMoveCreator(0.3f));
        RunFrames(3);
        EXPECT_EQ(spawner.animator->GetFloat("fly"), 1);
        EXPECT_TRUE(wings->GetGameObject().ActiveInHierarchy());
        RunSeconds(0.5f);
        EXPECT_EQ(spawner.animator->GetFloat("fly"), 0);
        EXPECT_EQ(wings->GetGameObject().ActiveInHierarchy(), wingsAtRest);
        EmptyBoard();
    }
}

TEST_F(BubbleLookTest, CanBeBuiltUnderAHiddenParent) {
    board->SetActive(false);
    // No frame is run before the names are read, so sprite and decoration must be in place when
    // the build returns, even with the parent switched off.
    EXPECT_EQ(Place({.c = 1}).mBubbleSprite->SpriteName(), "BBL-GREEN");
    EXPECT_EQ(Place({.t = WaterBomb}).mBubbleEtc->Name(), "waterbomb");
}

TEST_F(BubbleLookTest, IceIsSizedByItsShapeAndCracksInPlace) {
    BubbleWidget& bubble = Place({.c = 1, .t = IceCube});
    const WdgtLazyTexture& ice = *bubble.Decoration<IceCubeBubbleHandler>()->mIceCube;
    bubble.mBrokenState = BrokenState::Crack;
    // The broken state has to be set before this call, which changes the picture to the cracked
    // one. Shape 1 must keep its width of 126 and its offset of -29 through the change.
    bubble.SetIceLongstop();
    RunFrames(2);
    EXPECT_EQ(ice.fileUri(), "png/ICE-BIG-TRIANGLE-2");
    EXPECT_EQ(ice.Width(), 126);
    EXPECT_EQ(ice.GetTransform().LocalPosition(), Vec3(0, -29, 0));
}

TEST_F(BubbleLookTest, GhostsAndSpikesToggleAndMinesGlow) {
    BubbleWidget& ghost = Place({.t = GhostEnable});
    BubbleWidget& spike = Place({.t = SpikeEnable});
    const SpriteWidget& glow = *Place({.t = ColorMine}).Decoration<ColorMineHandler>()->mGlow;
    ghost.CoChangeGhostBubble();
    // A ghost's toggle is called on a spike too. It must not get in the way of the spike's own
    // toggle, which still has to end in SpikeDisable.
    spike.CoChangeGhostBubble();
    spike.CoChangeSpikeBubble();
    RunSeconds(0.5f);
    EXPECT_EQ(ghost.mBubbleInfo.t, GhostDisable);
    // The faded alpha is 120 of 255.
    EXPECT_FLOAT_EQ(ghost.mBubbleSprite->Alpha(), 0.47058824f);
    EXPECT_EQ(spike.mBubbleInfo.t, SpikeDisable);
    // The glow comes and goes with time: it is dark at 0.5 s and full at 3.5 s, so both checks
    // depend on the exact seconds run.
    EXPECT_EQ(glow.Alpha(), 0);
    RunSeconds(3);
    EXPECT_EQ(glow.Alpha(), 1);
}

TEST(BubbleSpriteTest, NamesItemsAndTheNewElementOfALevel) {
    EXPECT_EQ(BubbleSprite::GetItemTypeName(Rocket), "ROCKET");
    EXPECT_EQ(BubbleSprite::GetItemTypeName(BalloonBomb), "33");
    // The number of a level gives the bubble it introduces: 51 a two-colour bubble, 11 a colour
    // bottle. A level that introduces nothing is told by a type of -1.
    EXPECT_EQ(BubbleSprite::GetBubble(51), (BubbleData::Bubble{.c = 11, .t = Normal}));
    EXPECT_EQ(BubbleSprite::GetBubble(11), (BubbleData::Bubble{.c = 1, .t = ColorBottle}));
    EXPECT_EQ(BubbleSprite::GetBubble(5).t, -1);
}

}  // namespace
}  // namespace veldrane::test
