/*
 * Tests the map page with its eight level nodes, the measured area of the block flow and the intro
 * of the rabbit and its balls. Each part is built as a small scene and then driven both from Lua
 * and through its C++ component. On a map page SetLinePosition chooses the road and places the
 * nodes, while SetItemSpecial puts an element on a node and moves its stars. Two of the handlers
 * measure the screen through a stretched container, so their tests run some frames before they
 * read a size or a place.
 */
#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/bubble/BubbleWidget.h"
#include "platform/render/Screen.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/controls/Slider.h"
#include "screens/map/BallAnimationHandler.h"
#include "screens/map/BlockFlowHandler.h"
#include "screens/map/BubbleLINE.h"
#include "support/LuaHost.h"
#include "ui/UiScene.h"
#include "ui/animation/AnimateUpDown.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane::test {
namespace {

using testing::StartsWith;

// Registers the templates that the components spawn from and the three script interfaces. A test
// then builds its own scene.
class MapTest : public UiScene {
protected:
    MapTest() {
        for (const char* picture : {"png/ANAG-PA01", "png/ANAG-PA02", "png/ANAG-PA03", "png/COME-SOON"}) {
            mContent.Texture(picture, 60, 30);
        }
        std::string stars;
        // The comma is left out before the first star only, which keeps the list valid JSON.
        for (const char* star : {"1", "2", "3"}) {
            stars += fmt::format(R"({}{{"name": "{}", "components": {{"SpriteWidget": {{}}}}}})",
                                 *star == '1' ? "" : ",", star);
        }
        mContent
            .Template("addons/pembas/RADIO", fmt::format(R"({{"components": {{{}}}, "children": [
                {{"name": "SPEC"}}, {{"name": "STAR-3", "children": [{}]}}, {{"name": "COLOR"}}, {{"name": "TEXT"}}]}})",
                                                         Box(40, 40, "#00ff00", R"(, "depth": 5)"), stars))
            .Template("addons/pembas/BubbleWidget", R"({"components": {"BubbleWidget": {}}, "children": [
                {"name": "BBL", "components": {"SpriteWidget": {}}}, {"name": "BBL02", "components": {"SpriteWidget": {}}},
                {"name": "InSprite", "components": {"SpriteWidget": {}}}]})")
            .Template("addons/pembas/WaterShell", R"({"components": {}})")
            .Template("addons/pembas/WaterBomb", R"({"components": {}})")
            .Template("addons/pembas/DogAICreator", R"({"components": {"DogAIHandler": {}}, "children": [
                {"name": "DOG", "components": {"SpriteWidget": {}}},
                {"name": "LifeBar", "components": {"ProgressBar": {}}}]})");
    }

    // The scene holds only the line and the cloud. The RADIO nodes that the tests look up are
    // spawned from the template by the page itself, so a frame has to run before they are used.
    void BuildPage() {
        Build(R"({"name": "Page", "components": {"BubbleLINE": {"TexLine": "Page/Line", "TexCloud": "Page/Cloud"}},
                  "children": [{"name": "Line", "components": {"WdgtLazyTexture": {"width": 500, "height": 400, "color": "#505050"}}},
                               {"name": "Cloud", "components": {"WdgtLazyTexture": {}}}]})");
        // The script gets the component, not its game object.
        mLua.Set("page", Get<BubbleLINE>("Page"));
    }

    BubbleLINE& Line() const { return Get<BubbleLINE>("Page"); }
    // Gives null when the path does not exist, which lets a test prove that an element or its
    // shell is gone.
    Transform* Find(std::string_view path) const { return Node("Page").Find(path); }
    // The node counts from 0 but its name from 1, so node 3 is RADIO-4.
    std::string Stars(int node) const {
        std::string names;
        for (const char* star : {"1", "2", "3"}) {
            names += (*star == '1' ? "" : " ") +
                     Get<SpriteWidget>(fmt::format("Page/RADIO-{}/STAR-3/{}", node + 1, star)).SpriteName();
        }
        return names;
    }

    LuaHost mLua{{&BubbleLINE::Register, &BlockFlowHandler::Register, &BallAnimationHandler::Register}};
};

TEST_F(MapTest, APageLaysItsNodesOutByLevelAndShowsTheirStars) {
    BuildPage();
    RunFrames();
    // Scripts index the array from 0 as well, and a page of nil gives nil instead of an error.
    EXPECT_EQ(mLua.Eval("page:GetRadioArray()[0].name, page:GetRadioArray()[7].name, BubbleLINE.GetRadioArray(nil)"),
              "RADIO-1, RADIO-8, nil");
    EXPECT_FALSE(Node("Page/Cloud").GetGameObject().ActiveSelf());

    struct Layout {
        int level;
        const char* picture;
        Vec2 first, last;
    };
    // Both ends of each page are tried. A page covers eight levels and the three roads repeat:
    // level 23 is on page 2 with the third road, and level 24 is on page 3, which is the first
    // road again.
    for (const auto& [level, picture, first, last] :
         {Layout{0, "png/ANAG-PA01", {-200, -168}, {-202, 130}}, Layout{7, "png/ANAG-PA01", {-200, -168}, {-202, 130}},
          Layout{8, "png/ANAG-PA02", {-210, -162}, {-210, 110}}, Layout{15, "png/ANAG-PA02", {-210, -162}, {-210, 110}},
          Layout{16, "png/ANAG-PA03", {-202, -176}, {-162, 130}},
          Layout{23, "png/ANAG-PA03", {-202, -176}, {-162, 130}},
          Layout{24, "png/ANAG-PA01", {-200, -168}, {-202, 130}},
          Layout{31, "png/ANAG-PA01", {-200, -168}, {-202, 130}}}) {
        mLua.Run(fmt::format("BubbleLINE.SetLinePosition(page, {})", level));
        EXPECT_EQ(Get<WdgtLazyTexture>("Page/Line").fileUri(), picture) << level;
        EXPECT_THAT(Place("Page/RADIO-1"), IsAt(first.x, first.y)) << level;
        EXPECT_THAT(Place("Page/RADIO-8"), IsAt(last.x, last.y)) << level;
    }
    // Level 31 was laid out last, so this is a node in the middle of the first road.
    EXPECT_THAT(Place("Page/RADIO-4"), IsAt(182, -26));

    // A count above three lights all three stars, as the 5 shows.
    const std::pair<int, const char*> stars[] = {{0, "BIGSTAR-02 BIGSTAR-02 BIGSTAR-02"},
                                                 {1, "BIGSTAR-01 BIGSTAR-02 BIGSTAR-02"},
                                                 {2, "BIGSTAR-01 BIGSTAR-01 BIGSTAR-02"},
                                                 {5, "BIGSTAR-01 BIGSTAR-01 BIGSTAR-01"}};
    for (const auto& [count, names] : stars) {
        mLua.Run(fmt::format("BubbleLINE.SetItemGainStar(page, 3, {})", count));
        EXPECT_EQ(Stars(3), names) << count;
    }
    mLua.Run("BubbleLINE.SetComeSoon(page, true)");
    EXPECT_TRUE(Node("Page/Cloud").GetGameObject().ActiveSelf());
    EXPECT_EQ(Get<WdgtLazyTexture>("Page/Cloud").fileUri(), "png/COME-SOON");
    EXPECT_EQ(Get<WdgtLazyTexture>("Page/Cloud").Width(), 800);
    mLua.Run("BubbleLINE.SetComeSoon(page, false)");
    EXPECT_FALSE(Node("Page/Cloud").GetGameObject().ActiveSelf());
    RunFrames();
    Screenshot("map-page");
}

TEST_F(MapTest, ABadNodeOrLevelFromAScriptIsALuaError) {
    BuildPage();
    RunFrames();
    // Nodes run from 0 to 7, so 8 is the first one past the end.
    EXPECT_THAT(mLua.Eval("BubbleLINE.SetItemGainStar(page, 8, 1)"), StartsWith("error: BubbleLINE: node 8 is not"));
    EXPECT_THAT(mLua.Eval("BubbleLINE.SetItemSpecial(page, -1, 4)"), StartsWith("error: BubbleLINE: node -1 is not"));
    EXPECT_THAT(mLua.Eval("BubbleLINE.SetLinePosition(page, -1)"), StartsWith("error: BubbleLINE: level index -1"));
    // Without a page the call is ignored before its other arguments are looked at, so even node 9
    // raises no error here.
    EXPECT_EQ(mLua.Eval("BubbleLINE.SetLinePosition(nil, 3), BubbleLINE.SetItemGainStar(42, 9, 9)"), "nil");
}

// Where the road climbs, one node stands above another: the lower one's stars then go elsewhere, not over the button
// above, nor over the stars of another node, nor off the page of 720 by 460, where the next page's levels are.
// The sizes are the node template's: a button of 96, and stars of 38 and 44 set 34 apart.
TEST_F(MapTest, StarsNeverLieOverAnotherNodeNorItsStars) {
    constexpr Vec2 kButtonHalf{48, 48};
    // The outer stars stand 34 from the middle and are 38 wide, which gives 34 + 19 = 53 to each
    // side. The height of 44 gives 22.
    constexpr Vec2 kStarsHalf{34 + 19, 22};
    BuildPage();
    // Gives the page its real size. Half of the 460 is the limit of 230 that the check below uses.
    Node("Page").GetGameObject().AddComponent<Widget>().SetSize(720, 460);
    RunFrames();
    // Two boxes overlap only if they are too close in both directions. Stars and a button collide
    // when their centres are less than 101 apart across and less than 70 apart in height. Boxes
    // that merely touch are allowed.
    const auto overlap = [](Vec2 a, Vec2 b, Vec2 half) {
        const Vec2 gap = glm::abs(a - b);
        return gap.x < half.x + kStarsHalf.x && gap.y < half.y + kStarsHalf.y;
    };
    const auto node = [this](int slot) { return Place(fmt::format("Page/RADIO-{}", slot + 1)); };
    // The stars' place is relative to their node, so the node's own place is added to compare them
    // on the page.
    const auto stars = [&](int slot) { return node(slot) + Place(fmt::format("Page/RADIO-{}/STAR-3", slot + 1)); };
    // These are the first levels of three pages in a row, one for each of the three roads.
    for (const int index : {0, 8, 16}) {
        // Level 5 brings nothing, 4 an element and 43 a rope, each lifting the stars higher.
        for (const int level : {5, 4, 43}) {
            // All nodes get the same level, so each one is tested while its neighbours' stars are
            // lifted as well.
            for (int slot = 0; slot < BubbleLINE::NUM; ++slot) {
                mLua.Run(fmt::format("BubbleLINE.SetItemSpecial(page, {}, {})", slot, level));
            }
            // The page moves its nodes after their elements are set, as a page that is laid out again does.
            mLua.Run(fmt::format("BubbleLINE.SetLinePosition(page, {})", index));
            for (int slot = 0; slot < BubbleLINE::NUM; ++slot) {
                const std::string where = fmt::format("node {} on the page of {}, level {}", slot + 1, index, level);
                // The absolute value covers the upper and the lower edge in one check.
                EXPECT_LE(std::abs(stars(slot).y) + kStarsHalf.y, 230) << "the stars leave the page: " << where;
                for (int other = 0; other < BubbleLINE::NUM; ++other) {
                    if (other == slot) continue;
                    EXPECT_FALSE(overlap(node(other), stars(slot), kButtonHalf))
                        << "the stars of " << where << " lie over node " << other + 1;
                    EXPECT_FALSE(overlap(stars(other), stars(slot), kStarsHalf))
                        << "the stars of " << where << " lie over those of node " << other + 1;
                }
            }
        }
    }
}

TEST_F(MapTest, ANodeShowsTheElementItsLevelIntroduces) {
    BuildPage();
    RunFrames();
    // The first page's road: its first node has the place above it to itself.
    mLua.Run("BubbleLINE.SetLinePosition(page, 0)");
    // Looked up anew at each call, since every new element replaces the bubble before it.
    const auto bubble = [this] { return Find("RADIO-1/SPEC/bubble"); };
    const auto shown = [this](std::string_view child) { return Find(child)->GetGameObject().ActiveSelf(); };
    // Up by 8 in 0.8 s, from its rest at 0.
    const auto bobs = [this] {
        // An even climb would reach 3 after 0.3 s, so a limit of 1 tells a bobbing element from
        // one at rest.
        RunSeconds(0.3f);
        return Find("RADIO-1/SPEC")->LocalPosition().y > 1;
    };

    // Level 0 brings no element, which shows the resting state: the stars at 66, with colour and
    // text visible.
    mLua.Run("BubbleLINE.SetItemSpecial(page, 0, 0)");
    EXPECT_EQ(bubble(), nullptr);
    EXPECT_EQ(Find("RADIO-1/SPEC/shell"), nullptr);
    EXPECT_THAT(Place("Page/RADIO-1/STAR-3"), IsAt(0, 66));
    EXPECT_TRUE(shown("RADIO-1/COLOR") && shown("RADIO-1/TEXT"));

    // Level 4 brings the water bomb, 17 the rainbow and 43 the rope.
    struct Element {
        int level;
        Vec2 place;
        float scale;
        bool shell;
        Vec2 stars;
    };
    // The elements follow one another without a reset, so each pass also proves that the one
    // before was cleared away. The stars rise from 66 to 96, and to 110 for the rope.
    for (const auto& [level, place, scale, shell, stars] :
         {Element{4, {0, 30}, 1.28f, false, {0, 96}}, Element{17, {0, 30}, 1, true, {0, 96}},
          Element{43, {0, 32}, 1, true, {0, 110}}}) {
        mLua.Run(fmt::format("BubbleLINE.SetItemSpecial(page, 0, {})", level));
        ASSERT_NE(bubble(), nullptr) << level;
        EXPECT_THAT(bubble()->LocalPosition(), IsAt(place.x, place.y)) << level;
        EXPECT_FLOAT_EQ(bubble()->LocalScale().x, scale) << level;
        EXPECT_EQ(Find("RADIO-1/SPEC/shell") != nullptr, shell) << level;
        EXPECT_THAT(Place("Page/RADIO-1/STAR-3"), IsAt(stars.x, stars.y)) << level;
        EXPECT_FALSE(shown("RADIO-1/COLOR") || shown("RADIO-1/TEXT"));
        EXPECT_TRUE(bobs()) << level;
    }
    // The shell stays at 30 although the rope's bubble sits at 32.
    EXPECT_THAT(Find("RADIO-1/SPEC/shell")->LocalPosition(), IsAt(0, 30));

    // Level 19 brings the dog: a creature sits without a shell or a life bar, and does not bob.
    mLua.Run("BubbleLINE.SetItemSpecial(page, 0, 19)");
    // The rope before it had a shell, so this one has been taken away.
    EXPECT_EQ(Find("RADIO-1/SPEC/shell"), nullptr);
    EXPECT_THAT(bubble()->LocalPosition(), IsAt(0, 36));
    EXPECT_FALSE(bobs());
    // The rope left this object in mid-bob, and the dog has to bring it back to its rest.
    EXPECT_THAT(Place("Page/RADIO-1/SPEC"), IsAt(0, 0));
    // The true includes inactive objects. Without it the hidden life bar would not be found.
    const auto* lifeBar = bubble()->GetGameObject().GetComponentInChildren<ProgressBar>(true);
    ASSERT_NE(lifeBar, nullptr);
    EXPECT_FALSE(lifeBar->GetGameObject().ActiveSelf());
    // Kept so that the same object can still be asked about after the node has let go of it.
    const Ref<GameObject> dog = bubble()->GetGameObject();

    mLua.Run("BubbleLINE.SetItemSpecial(page, 0, 5)");
    EXPECT_EQ(bubble(), nullptr);
    EXPECT_EQ(Find("RADIO-1/SPEC/shell"), nullptr);
    EXPECT_THAT(Place("Page/RADIO-1/STAR-3"), IsAt(0, 66));
    // The reference still leads to a living object, since a pooled bubble is kept and not
    // destroyed. A serial of 0 marks it as not spawned.
    EXPECT_EQ(PrefabPoolExtensions::SpawnSerial(*dog), 0u) << "the bubble went back to its pool";
}

TEST_F(MapTest, TheBlockFlowAreaIsMeasuredBetweenItsMarkersAfterTheStretch) {
    // Without a handler the script gets an error, not a made-up position.
    EXPECT_THAT(mLua.Eval("BlockFlowing.GetTopPosition()"), HasSubstr("no BlockFlowHandler is alive"));
    Build(R"({"name": "Stretch", "components": {"StretchedSticker": {}}},
             {"name": "Area", "components": {"BlockFlowHandler": {"topPosition": "Area/Top",
                 "bottomPosition": "Area/Bottom", "Container": "Stretch"}},
              "children": [{"name": "Top", "position": [3.1, 103.2]}, {"name": "Bottom", "position": [-3.2, 97]}]})");
    RunFrames(2);
    const BlockFlowHandler& area = Get<BlockFlowHandler>("Area");
    // The markers are 3.1 + 3.2 = 6.3 apart across, which rounds up to 7. The height of 103.2 - 97
    // = 6.2 also becomes 7 and is then made even, while the width may stay odd.
    EXPECT_EQ(area.RawWidth(), 7);
    EXPECT_EQ(area.RawHeight(), 8) << "7 rounds up to even";
    // The markers serve only for the measurement and are hidden after it.
    EXPECT_FALSE(Node("Area/Top").GetGameObject().ActiveSelf());
    // The x may differ from call to call, so its range is tried repeatedly. It spans the whole
    // units within half the width, 7 / 2 cut down to 3, while y is fixed at half the height,
    // negative for the top.
    for (int draw = 0; draw < 20; ++draw) {
        const Vec2 top = area.GetTopPosition();
        const Vec2 bottom = area.GetBottomPosition();
        EXPECT_TRUE(top.x >= -3 && top.x <= 3 && bottom.x >= -3 && bottom.x <= 3) << top.x << ", " << bottom.x;
        EXPECT_EQ(top.y, -4);
        EXPECT_EQ(bottom.y, 4);
    }
    // select(2, ...) drops the x and leaves the y.
    EXPECT_THAT(mLua.Eval("select(2, BlockFlowing.GetBottomPosition())"), "4");

    // The older of two handlers goes, and the newer one stays the live one.
    GameObject& newer = GameObject::Create("Newer", &Node(""));
    // The newest handler takes over as the live one while the older still exists.
    newer.AddComponent<BlockFlowHandler>();
    DestroyNow(&Node("Area").GetGameObject());
    // Destroying a handler may clear the live one only if it is that handler itself.
    EXPECT_EQ(BlockFlowHandler::main(), newer.GetComponent<BlockFlowHandler>());
    DestroyNow(&newer);
    EXPECT_EQ(BlockFlowHandler::main(), nullptr);
}

TEST_F(MapTest, TheMeasurementsFollowTheScreen) {
    struct Case {
        int width, height;
        // In the root's units.
        Vec2 area;
    };
    // The root is scaled so that at least 720 by 1280 units fit. At 1080 by 2400 the width
    // decides: 2400 * 720 / 1080 = 1600. At 768 by 1024 the height decides: 768 * 1280 / 1024 =
    // 960.
    for (const Case& screen : {Case{720, 1280, {720, 1280}}, {1080, 2400, {720, 1600}}, {768, 1024, {960, 1280}}}) {
        SCOPED_TRACE(screen.width);
        // The size is set before the scene is built, and each pass builds a new scene for its own
        // screen.
        Screen::SetSize(screen.width, screen.height);
        // Makes an object that is held at one side or corner of the stretched container and so
        // moves with the screen.
        const auto pinned = [](std::string_view name, std::string_view side, std::string_view children = "") {
            return fmt::format(R"({{"name": "{}", "components": {{"DelegateSticker": {{"widgetContainer": "Stretch",
                "side": "{}"}}}}, "children": [{}]}})",
                               name, side, children);
        };
        Build(fmt::format(R"({{"name": "Stretch", "components": {{"StretchedSticker": {{}}}}}},
            {{"name": "Area", "components": {{"BlockFlowHandler": {{"topPosition": "Area/Top",
                "bottomPosition": "Area/Bottom", "Container": "Stretch"}}}}, "children": [{}, {}]}},
            {{"name": "Intro", "components": {{"BallAnimationHandler": {{"Container": "Stretch", "kRabbit": "Intro/Corner/R"}}}},
             "children": [{}]}})",
                          pinned("Top", "TopRight"), pinned("Bottom", "BottomLeft"),
                          pinned("Corner", "TopRight", R"({"name": "R"})")));
        RunFrames(2);
        // The markers sit in opposite corners, so the measured area is the whole screen in units.
        EXPECT_EQ(Get<BlockFlowHandler>("Area").RawWidth(), screen.area.x);
        EXPECT_EQ(Get<BlockFlowHandler>("Area").RawHeight(), screen.area.y);
        // Long enough for the intro to end, so the rabbit is back at its own place.
        RunSeconds(2.2f);
        // The rabbit's place is held by its pinned parent, since the intro hides the rabbit itself.
        EXPECT_THAT(Place("Intro/Corner"), IsAt(screen.area.x / 2, screen.area.y / 2));
        EXPECT_THAT(Place("Intro/Corner/R"), IsAt(0, 0, 0.5f));
    }
}

TEST_F(MapTest, TheRabbitAndTheBallsFlyIntoTheirPlacesAgainOnEachShow) {
    EXPECT_EQ(mLua.Eval("RABBIT.ShowRabbit()"), "") << "nothing without a handler";
    std::string objects, fields;
    const char* names[] = {"kRabbit",    "kBallPos01", "kBallPos02", "kBallPos03",
                           "kBallPos04", "kBallPos05", "kBallPos06", "kBallPos07"};
    // The objects stand 60 apart from -210 to 210. The third ball has index 3 and so belongs at 3
    // * 60 - 210 = -30.
    for (int k = 0; k < 8; ++k) {
        objects += fmt::format(R"(, {{"name": "{}", "position": [{}, 0], "components": {{{}}}}})", names[k],
                               k * 60 - 210, Box(40, 40, "#ff0000"));
        // Each field starts with its own comma, because the list is appended after the Container
        // entry.
        fields += fmt::format(R"(, "{0}": "Intro/{0}")", names[k]);
    }
    Build(fmt::format(R"({{"name": "Stretch", "components": {{"StretchedSticker": {{}}}}}},
                         {{"name": "Intro", "components": {{"BallAnimationHandler": {{"Container": "Stretch" {}}}}},
                          "children": [{{"name": "Mark"}} {}]}})",
                      fields, objects));
    RunFrames(2);
    const auto shown = [this] { return Node("Intro/kBallPos03").GetGameObject().ActiveSelf(); };
    // The ball is hidden until its turn in the intro comes.
    EXPECT_FALSE(shown());
    RunSeconds(0.6f);
    EXPECT_TRUE(shown());
    // Taken while the ball is still on its way, in world units, and compared with the place where
    // it comes to rest.
    const Vec3 place = Node("Intro/kBallPos03").Position();
    RunSeconds(1.5f);
    const Vec3 end = Node("Intro/kBallPos03").Position();
    EXPECT_NEAR(place.x - end.x, 0.2f, 0.02f) << "ball 3 comes from the right, and from below";
    EXPECT_NEAR(place.y - end.y, -0.2f, 0.02f);
    EXPECT_THAT(Node("Intro/kBallPos03").LocalScale(), IsAt(1, 1));
    EXPECT_THAT(Node("Intro/kRabbit").LocalPosition(), IsAt(-210, 0, 0.5f));

    // A second show hides everything again at once and replays the flight from the start.
    mLua.Run("RABBIT.ShowRabbit()");
    EXPECT_FALSE(shown());
    RunSeconds(0.7f);
    EXPECT_TRUE(shown());
    // A scale below 1 shows that the ball is still growing, so the replay really runs.
    EXPECT_LT(Node("Intro/kBallPos03").LocalScale().x, 1);
    RunSeconds(1.5f);
    // The ball ends where it was built, so repeated shows do not shift its place.
    EXPECT_THAT(Node("Intro/kBallPos03").LocalPosition(), IsAt(-30, 0, 0.5f));
}

}  // namespace
}  // namespace veldrane::test
