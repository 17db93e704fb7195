/*
 * Tests of widgets, panels and batching through what a frame hands to the renderer, with a few of
 * springs and callback lists that need no scene. The helpers below write JSON for sprites and
 * panels, Build spawns it under a root and runs frames, and the tests then change the live tree
 * and look again. Drawn and DrawnQuads run frames before they read, so a change made just before
 * them is already in their answer. Costs are checked as differences between two readings of
 * WidgetUpdater::Totals, whose counts carry over from test to test.
 */
#include "WidgetScene.h"
#include "platform/render/Collider.h"
#include "platform/render/Screen.h"
#include "platform/widgets/DrawCall.h"
#include "platform/widgets/Spring.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/UiRoot.h"
#include "platform/widgets/WidgetTools.h"

namespace veldrane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Quad = std::array<int, 4>;
using Widgets = WidgetScene;

// Doubled braces come out of fmt as single ones. `fields` is pasted after the atlas and a comma,
// so it has to hold at least one JSON member.
std::string Sprite(std::string_view name, std::string_view fields = R"("sprite": "box")", Vec2 at = Vec2(0),
                   std::string_view atlas = "atlas") {
    return fmt::format(
        R"({{"name": "{}", "position": [{}, {}], "components": {{"SpriteWidget": {{"atlas": "{}", {}}}}}}})", name,
        at.x, at.y, atlas, fields);
}

std::string AtDepth(std::string_view name, int depth, std::string_view atlas = "atlas") {
    return Sprite(name, fmt::format(R"("sprite": "box", "depth": {})", depth), Vec2(0), atlas);
}

// Unlike in Sprite, `fields` and `children` may both be empty here: they stand alone between their
// brackets and give {} and []. Several children are joined by the caller with commas.
std::string InPanel(std::string_view name, std::string_view fields, std::string_view children) {
    return fmt::format(R"({{"name": "{}", "components": {{"Panel": {{{}}}}}, "children": [{}]}})", name, fields,
                       children);
}

// The box sprite is 40 by 20, which explains most numbers: width 80 brings height 40, a fill of
// 0.25 leaves 10 of 40 units, at the right end when inverted, and a tiled width of 60 is one whole
// tile and a half one. The frame has borders of 10 left and bottom, 5 right and top. Flipped, the
// 10 stands at the right. Its height of 6 is less than 10 + 5, so the borders shrink in proportion
// to 4 and 2 and no middle row is left: six quads, not nine.
TEST_F(Widgets, EachKindOfPictureFillsItsQuads) {
    const std::pair<std::string_view, std::vector<Quad>> cases[] = {
        {R"("sprite": "box")", {{-20, -10, 20, 10}}},
        {R"("sprite": "box", "width": 80, "pivot": "TopLeft")", {{0, -40, 80, 0}}},
        {R"("sprite": "box", "type": "Filled", "fillAmount": 0.25, "invertFill": true)", {{10, -10, 20, 10}}},
        {R"("sprite": "box", "type": "Filled", "fillDirection": "Radial", "fillAmount": 0.25)",
         {{0, 0, 20, 10}, {0, 0, 20, 0}}},
        {R"("sprite": "box", "type": "Tiled", "width": 60, "pivot": "BottomLeft")", {{0, 0, 40, 20}, {40, 0, 60, 20}}},
        {R"("sprite": "frame", "type": "Sliced", "width": 100, "height": 6, "pivot": "BottomLeft", "flip": "Horizontal")",
         {{90, 0, 100, 4}, {5, 0, 90, 4}, {0, 0, 5, 4}, {90, 4, 100, 6}, {5, 4, 90, 6}, {0, 4, 5, 6}}},
        {R"("sprite": "missing")", {}},
        {R"("sprite": "box", "width": 0, "height": 10)", {}},
        {R"("sprite": "box", "type": "Filled", "fillAmount": 0)", {}},
    };
    for (const auto& [fields, quads] : cases) {
        Build(Sprite("A", fields));
        EXPECT_EQ(DrawnQuads(), quads) << fields;
        // The tree goes before the next Build puts another in mRoot; Submit is given no root, so a
        // leftover tree would add its quads to the next case.
        DestroyNow(mRoot.Get());
    }
}

// A to D have depths 0 to 3 in the root's panel, and only C uses the other atlas, so it splits its
// neighbours into separate draw calls. E has depth -9 and still comes last, because the panel's
// depth is weighed before the widget's.
TEST_F(Widgets, NeighboursInDepthShareADrawCallAndPanelsComeInTheirOwnOrder) {
    Build(InPanel("Top", R"("depth": 5)", AtDepth("E", -9)) + "," + AtDepth("D", 3) + "," + AtDepth("C", 2, "other") +
          "," + AtDepth("B", 1) + "," + AtDepth("A", 0));
    // The queues are listed by name, A to E, and not in drawing order.
    const auto queues = [this] {
        RunFrames();
        std::vector<int> found;
        for (const char* path : {"A", "B", "C", "D", "Top/E"}) found.push_back(Get(path).GetDrawCall()->RenderQueue());
        return found;
    };
    EXPECT_THAT(queues(), ElementsAre(3000, 3000, 3001, 3002, 3003));
    // With C at 4, the sprites A, B and D are next to each other in depth and share one call, so
    // the panel above moves down from 3003 to 3002.
    Get("C").SetDepth(4);
    EXPECT_THAT(queues(), ElementsAre(3000, 3000, 3001, 3000, 3002));
    Get<Panel>("Top").SetDepth(-1);
    EXPECT_THAT(queues(), ElementsAre(3001, 3001, 3002, 3001, 3000));
    // Another shader parts B from A and D although the atlas is the same. The order by depth is
    // now A, B, D, C, which gives 3001, 3002, 3003 and 3004 after E at 3000.
    Get("B").SetShader(Shader::Find(Shader::kGray));
    EXPECT_THAT(queues(), ElementsAre(3001, 3002, 3004, 3003, 3000));
}

TEST_F(Widgets, OnlyWhatChangedInViewCostsAnything) {
    std::string column = Sprite("0");
    for (int i = 1; i < 200; ++i) column += "," + Sprite(std::to_string(i), R"("sprite": "box")", {0, i * 100});
    Build(column);
    // The view reaches 640 units up from the centre, and the sprites stand 100 apart from 0 on:
    // those at 0 to 600 are seen, seven of them, and the one at 700 is not.
    EXPECT_EQ(DrawnQuads().size(), 7u);

    const WidgetUpdater::Counts before = WidgetUpdater::Totals();
    RunFrames(5);
    EXPECT_EQ(WidgetUpdater::Totals(), before);

    Widget& moved = Get("1");
    // The widget is looked up before this reading, so only the two setters and the frames are
    // measured for allocations.
    const size_t allocations = AllocationCount();
    moved.GetTransform().SetLocalPosition({50, 0, 0});
    moved.SetAlpha(0.5f);
    RunFrames(3);
    EXPECT_EQ(AllocationCount(), allocations);
    // The move and the new alpha together cost one update, in the first of the three frames;
    // neither makes the quad be filled or the batches be built again.
    EXPECT_EQ(WidgetUpdater::Totals(), (WidgetUpdater::Counts{before.updates + 1, before.fills, before.rebatches}));
    EXPECT_EQ(DrawnQuads()[1], (Quad{30, -10, 70, 10}));

    // Sprite 100 stands at y 10000, far out of view, so its new picture must not cost a fill yet.
    Get<SpriteWidget>("100").SetSpriteName("run1");
    RunFrames();
    EXPECT_EQ(WidgetUpdater::Totals().fills, before.fills);
    Node("Camera").GetTransform().SetLocalPosition({0, 10000, 0});
    // The view now spans y 9360 to 10640, which holds the sprites 94 to 106, thirteen in all.
    // Sprite 100 is still 40 by 20, since a new sprite name leaves the widget's size alone.
    EXPECT_THAT(DrawnQuads(), testing::AllOf(testing::SizeIs(13), testing::Contains(Quad{-20, 9990, 20, 10010})));
}

TEST_F(Widgets, ClipsNestAndAlphaMultiplies) {
    // Out covers x 130 to 170. That is inside Inner's region, -200 to 200, but outside Outer's,
    // -50 to 50, so only the clip of the panel further up can remove it.
    Build(InPanel("Outer", R"("clipping": "Soft", "clipRegion": [0, 0, 100, 400], "alpha": 0.5)",
                  InPanel("Inner", R"("clipping": "Soft", "clipRegion": [0, 0, 400, 100], "alpha": 0.4)",
                          Sprite("In") + "," + Sprite("Out", R"("sprite": "box")", {150, 0}))));
    const auto items = Drawn();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].vertices.size(), 4u);
    // The alphas of both panels multiply: 0.5 * 0.4 * 255 = 51.
    EXPECT_EQ(items[0].vertices[0].color.a, 51);
    ASSERT_EQ(items[0].clips.size(), 2u);
    // The clips are listed from the innermost panel outwards.
    EXPECT_EQ(items[0].clips[0].size, Vec2(400, 100));

    // Constrain does not cut anything off, so Out is drawn again.
    Get<Panel>("Outer").SetClipping(Clipping::Constrain);
    EXPECT_EQ(DrawnQuads().size(), 2u);
    Get<Panel>("Outer").SetAlpha(0);
    EXPECT_THAT(Drawn(), IsEmpty());
}

TEST_F(Widgets, AWidgetFollowsItsPanelsComingAndGoing) {
    Build(InPanel("P", "", Sprite("A")) + "," + InPanel("Q", R"("alpha": 0)", ""));
    Widget& widget = Get("P/A");
    // The reference stays good through the move, while the path "P/A" no longer finds the widget.
    widget.GetTransform().SetParent(&Node("Q").GetTransform());
    EXPECT_EQ(widget.GetPanel(), &Get<Panel>("Q"));
    EXPECT_THAT(Drawn(), IsEmpty());

    Destroy(&Get<Panel>("Q"));
    EXPECT_EQ(Drawn().size(), 1u);
    // The empty path names the root itself, whose panel is the next one up once Q has none.
    EXPECT_EQ(widget.GetPanel(), &Get<Panel>(""));
    Panel& added = Node("Q").AddComponent<Panel>();
    EXPECT_EQ(widget.GetPanel(), &added);

    Node("Q").SetActive(false);
    EXPECT_THAT(Drawn(), IsEmpty());
    Node("Q").SetActive(true);
    EXPECT_EQ(Drawn().size(), 1u);
    // A scale that is not a number gives no usable corners; the widget must drop out of the
    // drawing and not spoil the frame.
    widget.GetTransform().SetLocalScale(Vec3(std::nanf("")));
    EXPECT_THAT(Drawn(), IsEmpty());
}

// Widgets under one plain layer share the search for the panel above it; every change above the layer is seen.
TEST_F(Widgets, WidgetsUnderOneLayerFindThePanelAboveItAsItChanges) {
    const std::string layer = R"({"name": "Layer", "children": [)" + Sprite("A") + "," + Sprite("B") + "]}";
    Build(InPanel("P", "", InPanel("Q", "", layer)) + "," + InPanel("R", "", "") + "," + Sprite("C"));
    Widget& a = Get("P/Q/Layer/A");
    Widget& b = Get("P/Q/Layer/B");
    Widget& c = Get("C");
    GameObject& layerObject = Node("P/Q/Layer");
    EXPECT_EQ(a.GetPanel(), &Get<Panel>("P/Q"));
    EXPECT_EQ(b.GetPanel(), &Get<Panel>("P/Q"));

    Get<Panel>("P/Q").SetEnabled(false);
    EXPECT_EQ(a.GetPanel(), &Get<Panel>("P"));
    EXPECT_EQ(b.GetPanel(), &Get<Panel>("P"));
    Panel& own = layerObject.AddComponent<Panel>();
    // B is asked first this time and A first before, so neither can depend on the other having
    // made the search.
    EXPECT_EQ(b.GetPanel(), &own);
    EXPECT_EQ(a.GetPanel(), &own);
    Destroy(&own);
    RunFrames();
    EXPECT_EQ(a.GetPanel(), &Get<Panel>("P"));

    // A widget that joins the layer after the others searched; then the layer moves while nothing under it is on.
    c.GetTransform().SetParent(&layerObject.GetTransform());
    // Q's panel has been disabled since the step above, so the nearest one in force is still P's.
    EXPECT_EQ(c.GetPanel(), &Get<Panel>("P"));
    for (const char* path : {"P/Q/Layer/A", "P/Q/Layer/B", "P/Q/Layer/C"}) Node(path).SetActive(false);
    layerObject.GetTransform().SetParent(&Node("R").GetTransform());
    Node("R/Layer/B").SetActive(true);
    EXPECT_EQ(b.GetPanel(), &Get<Panel>("R"));
    // A was left off when B came back, and a widget that is off has no panel.
    EXPECT_EQ(a.GetPanel(), nullptr);

    // Below an object that is off, nothing hears of a change, so nothing may lean on an earlier search.
    Panel& inner = Node("R/Layer/A").AddComponent<Panel>();
    layerObject.SetActive(false);
    EXPECT_EQ(inner.ParentPanel(), &Get<Panel>("R"));
    Panel& off = layerObject.AddComponent<Panel>();
    EXPECT_EQ(inner.ParentPanel(), &off);
}

// What the nodes below a moved object find above them, after each move from where the one before left it: a move
// between parents under the same node keeps what they found, and any other is seen, a widget above included.
TEST_F(Widgets, AMoveIsSeenByTheNodesBelowItWhenItChangesTheNodeAbove) {
    const std::string part =
        R"({"name": "Part", "children": [)" + Sprite("A") + "," + InPanel("Inner", "", Sprite("B")) + "]}";
    Build(InPanel("P", "",
                  R"({"name": "From", "children": [)" + part + "," + Sprite("Other") + R"(]}, {"name": "To"},)" +
                      Sprite("Lit")) +
          "," + InPanel("Q", "", R"({"name": "Deep"})"));
    // Lit is a widget, not a panel: whatever is moved under it keeps panel P but takes half the
    // alpha. B takes it too, through the panel Inner between them.
    Get("P/Lit").SetAlpha(0.5f);
    // These references are taken once, since the paths change with every move.
    Transform& moved = Node("P/From/Part").GetTransform();
    Widget& a = Get("P/From/Part/A");
    Widget& b = Get("P/From/Part/Inner/B");
    Panel& inner = Get<Panel>("P/From/Part/Inner");
    struct Case {
        const char* to;
        const char* panel;
        float alpha;
    };
    // The order matters, as each case starts where the last one ended. The null one puts the part
    // under no parent, where there is no panel to find and the alpha is 1.
    const Case cases[] = {{"P/To", "P", 1},   {"P/Lit", "P", 0.5f},  {"P/From", "P", 1}, {"Q/Deep", "Q", 1},
                          {"Q", "Q", 1},      {nullptr, nullptr, 1}, {"P/To", "P", 1},   {"P/Lit", "P", 0.5f},
                          {"Q/Deep", "Q", 1}, {"P/Lit", "P", 0.5f}};
    for (const auto& [to, panel, alpha] : cases) {
        SCOPED_TRACE(to ? to : "the root");
        moved.SetParent(to ? &Node(to).GetTransform() : nullptr);
        Panel* const above = panel ? &Get<Panel>(panel) : nullptr;
        EXPECT_EQ(a.GetPanel(), above);
        EXPECT_EQ(inner.ParentPanel(), above);
        EXPECT_EQ(b.GetPanel(), &inner);
        EXPECT_EQ(a.FinalAlpha(), alpha);
        EXPECT_EQ(b.FinalAlpha(), alpha);
    }

    // Another move between the same two parents, once a panel has come between: what held for them holds no more.
    moved.SetParent(&Node("P/From").GetTransform());
    Widget& other = Get("P/From/Other");
    moved.SetParent(&Node("P/To").GetTransform());
    EXPECT_EQ(a.GetPanel(), &Get<Panel>("P"));
    Panel& added = Node("P/To").AddComponent<Panel>();
    other.GetTransform().SetParent(&Node("P/To").GetTransform());
    EXPECT_EQ(other.GetPanel(), &added);
}

// An object under no node ends unheard by the nodes, and one made later may take its room: it is not the one gone.
TEST_F(Widgets, AnObjectMadeInTheRoomOfOneGoneIsNotTakenForIt) {
    Build(InPanel("P", "", R"({"name": "From", "children": [)" + Sprite("A") + R"(]}, {"name": "Gone"})") + "," +
          InPanel("Q", "", ""));
    Widget& a = Get("P/From/A");
    Transform& from = Node("P/From").GetTransform();
    // Both searches, from the parent left and from the one joined, are made and kept.
    a.GetTransform().SetParent(&Node("P/Gone").GetTransform());
    a.GetTransform().SetParent(&from);
    ASSERT_EQ(a.GetPanel(), &Get<Panel>("P"));

    // Kept only to compare addresses; it must not be followed once the object is freed.
    const Transform* gone = &Node("P/Gone").GetTransform();
    DestroyNow(&Node("P/Gone"));
    Lifetime::FreeDestroyed();
    // The allocator mostly hands the room on at once; a few tries are made, and none under a sanitizer that holds it.
    std::vector<Ref<GameObject>> made;
    GameObject* again = nullptr;
    for (int i = 0; i < 16 && !again; ++i) {
        GameObject& object = GameObject::Create("Again", &Node("Q").GetTransform());
        if (&object.GetTransform() == gone) again = &object;
        // Holding on to each try keeps its room taken, so the next one has to be made elsewhere.
        made.emplace_back(object);
    }
    if (!again) GTEST_SKIP() << "no object was made in the room of the one gone";

    // The new object is under Q. An answer of P would mean that the search kept for the old object
    // at this address was used.
    a.GetTransform().SetParent(&again->GetTransform());
    EXPECT_EQ(a.GetPanel(), &Get<Panel>("Q"));
}

// A bubble that starts to fall moves under the drop layer keeping its place: nothing is filled or batched again.
TEST_F(Widgets, AMoveWithinItsPanelKeepsItsGeometryAndItsPlace) {
    Build(Sprite("A", R"("sprite": "box")", {30, 0}) + "," + Sprite("B", R"("sprite": "box")", {0, 30}) +
          R"(, {"name": "Layer", "position": [100, 50]})");
    const auto quads = DrawnQuads();
    const WidgetUpdater::Counts before = WidgetUpdater::Totals();
    GameObject& moved = Node("A");
    // The move keeps the place on screen: at (30, 0) under a layer at (100, 50), A's local
    // position becomes (-70, -50).
    moved.GetTransform().SetParent(&Node("Layer").GetTransform());
    WidgetTools::MarkParentAsChanged(moved);
    EXPECT_EQ(DrawnQuads(), quads);
    EXPECT_EQ(WidgetUpdater::Totals().fills, before.fills);
    EXPECT_EQ(WidgetUpdater::Totals().rebatches, before.rebatches);

    // Local (-100, -50) under the layer is the root's origin, hence the quad around 0. A changed
    // place alone does not cause a fill.
    moved.GetTransform().SetLocalPosition({-100, -50, 0});
    EXPECT_THAT(DrawnQuads(), testing::UnorderedElementsAre(Quad{-20, -10, 20, 10}, Quad{-20, 20, 20, 40}));
    EXPECT_EQ(WidgetUpdater::Totals().fills, before.fills);
}

TEST_F(Widgets, ConstrainOffsetWidensTheAreaForOversizedContent) {
    Build(InPanel("P", R"("clipping": "Soft", "clipRegion": [10, 0, 108, 108])", ""));
    const Panel& panel = Get<Panel>("P");
    // The region is 108 wide around x 10, and a soft edge of 4 leaves x -40 to 60 and y -50 to 50.
    // The left side goes from -60 to -40, which is +20, and the top from 70 to 50, which is -20.
    EXPECT_EQ(panel.ConstrainOffset({-60, 40}, {-40, 70}), Vec3(20, -20, 0));
    // Content 300 tall cannot fit in 100, so it only has to leave no gap. Here its top is just at
    // 50 and nothing moves; in the next line the top is at 20 and rises by 30.
    EXPECT_EQ(panel.ConstrainOffset({0, -250}, {10, 50}), Vec3(0));
    EXPECT_EQ(panel.ConstrainOffset({0, -280}, {10, 20}), Vec3(0, 30, 0));
}

// The soft edge of 4 keeps content off the fading border only while the panel pads it; a constraining clip never does.
// The region is x -44..64, y -54..54.
TEST_F(Widgets, ConstrainOffsetKeepsClearOfTheSoftBorderOnlyWhenPadding) {
    Build(InPanel("P", R"("clipRegion": [10, 0, 108, 108], "softBorderPadding": false)", ""));
    Panel& panel = Get<Panel>("P");
    EXPECT_FALSE(panel.SoftBorderPadding());
    struct Case {
        Clipping clipping;
        bool padding;
        // The offsets expected for the three rectangles tried below.
        Vec3 topLeft, bottomRight, tall;
    };
    for (const Case& c : {
             Case{Clipping::Soft, true, Vec3(4, -4, 0), Vec3(-4, 4, 0), Vec3(0, 10, 0)},
             Case{Clipping::Soft, false, Vec3(0), Vec3(0), Vec3(0, 14, 0)},
             Case{Clipping::Constrain, true, Vec3(0), Vec3(0), Vec3(0, 14, 0)},
         }) {
        panel.SetClipping(c.clipping);
        panel.SetSoftBorderPadding(c.padding);
        const std::string what = fmt::format("clipping {} padding {}", static_cast<int>(c.clipping), c.padding);
        // Small rectangles in two corners of the region, and one taller than it whose top is 14 below the region's.
        EXPECT_EQ(panel.ConstrainOffset({-44, 34}, {-24, 54}), c.topLeft) << what;
        EXPECT_EQ(panel.ConstrainOffset({44, -54}, {64, -34}), c.bottomRight) << what;
        // The top at 40 rises to the area's top, which is 50 with the padding and 54 without it:
        // 10 or 14.
        EXPECT_EQ(panel.ConstrainOffset({0, -300}, {10, 40}), c.tall) << what;
    }
}

TEST_F(Widgets, SizeFollowsTheAspectAndTheColliderTheSize) {
    Build(Sprite("A", R"("sprite": "box", "width": 10, "height": 10, "pivot": "Left", "resizeCollider": true)") + "," +
          Sprite("B", R"("sprite": "box")", {0, 100}));
    Widget& widget = Get("A");
    // The sprite's own size, 40 by 20, has to come before the aspect is tied to the width: at a
    // ratio of 2 a width of 100 gives the height 50, where the square 10 by 10 would have given
    // 100.
    widget.MakePixelPerfect();
    widget.SetAspectSource(AspectSource::Width);
    widget.SetWidth(100);
    EXPECT_EQ(Get<BoxCollider>("A").size, Vec3(100, 50, 0));
    // The pivot is at the left edge, so the collider's middle lies half the width to the right of
    // it.
    EXPECT_EQ(Get<BoxCollider>("A").center, Vec3(50, 0, 0));

    const auto size = [this] { return glm::round(WidgetTools::RelativeBounds(mRoot->GetTransform()).Size()); };
    // A spans x 0 to 100 and y -25 to 25, B x -20 to 20 and y 90 to 110. Together that is 120 by
    // 135; an object that is off does not count.
    EXPECT_EQ(size(), Vec3(120, 135, 0));
    Node("B").SetActive(false);
    EXPECT_EQ(size(), Vec3(100, 50, 0));
}

TEST_F(Widgets, AnAnimationLoopsOrStaysOnItsLastFrame) {
    Build(Sprite("A"));
    SpriteAnimation& animation = Node("A").AddComponent<SpriteAnimation>();
    animation.SetPrefix("run");
    animation.framesPerSecond = 10;
    animation.Rewind();
    EXPECT_EQ(Get<SpriteWidget>("A").SpriteName(), "run1");
    // At 10 frames a second, 0.45 seconds make four steps, run2, run3, run1 and run2, and the half
    // step left over keeps the result clear of rounding.
    RunSeconds(0.45f);
    EXPECT_EQ(Get<SpriteWidget>("A").SpriteName(), "run2");
    animation.loop = false;
    RunSeconds(1);
    EXPECT_EQ(Get<SpriteWidget>("A").SpriteName(), "run3");
    EXPECT_FALSE(animation.IsPlaying());

    // The atlas has no sprite that begins with "walk". Playing it must run on without an error;
    // only Validate reports the prefix.
    animation.SetPrefix("walk");
    animation.Rewind();
    RunSeconds(1);
    EXPECT_THAT([&] { animation.Validate(); }, testing::ThrowsMessage<ClientException>(HasSubstr("walk")));
}

TEST_F(Widgets, TheRootKeepsItsAreaInViewAndTellsOfAResize) {
    Build(Sprite("A"));
    int notices = 0;
    // Added after Build has run its frames, so only the resize below is counted, and once although
    // two frames follow it.
    UiRoot::OnScreenResize().Add(mRoot, [&] { ++notices; });
    Screen::SetSize(1080, 2400);
    RunFrames(2);
    EXPECT_EQ(notices, 1);
    // 1600 units on 2400 pixels leave 1600 * 1080 / 2400 = 720 units across the narrow screen. The
    // scale makes the active height 2 units of the world.
    EXPECT_EQ(Get<UiRoot>("").ActiveHeight(), 1600);
    EXPECT_FLOAT_EQ(mRoot->GetTransform().LocalScale().y, 2.0f / 1600);
}

TEST(Spring, WorksInWholeMilliseconds) {
    // The 2.4 milliseconds count as 2 steps, each covering a tenth of what is left: 0, 10, 19.
    EXPECT_FLOAT_EQ(SpringApproach(0.0f, 100.0f, 100, 0.0024f), 19);
    Vec3 velocity(10, 0, 0);
    // The velocity is changed in place, so it is read after the call: it halves in each of the 2
    // milliseconds, from 10 to 2.5. The result is the way covered meanwhile.
    EXPECT_NEAR(SpringDampen(velocity, 500, 0.002f).x, 0.6492f, 1e-4f);
    EXPECT_FLOAT_EQ(velocity.x, 2.5f);
}

// The first entry is called once only and, while the list runs, removes the second and adds one
// owned by `owner`. The rounds give "ac", "cd" and "c": the removed entry is skipped at once, the
// added one waits for the next round and goes with its owner. The entry that throws is logged in
// each of the three rounds and neither stops the others nor is dropped.
TEST(CallbackList, SurvivesEntriesThatChangeItOrThrow) {
    EngineLogCapture log;
    CallbackList list;
    std::string calls;
    Callback* doomed = nullptr;
    GameObject& owner = GameObject::Create("Owner");
    list.Add(
        nullptr,
        [&] {
            calls += 'a';
            list.Remove(*doomed);
            list.Add(owner, [&] { calls += 'd'; });
        },
        true);
    // The first entry reads this pointer only when it is invoked. The entry must keep its address
    // while another is added after it.
    doomed = &list.Add(nullptr, [&] { calls += 'b'; });
    list.Add(nullptr, [&] {
        calls += 'c';
        Fail("broken");
    });

    list.Invoke();
    list.Invoke();
    DestroyNow(&owner);
    list.Invoke();
    EXPECT_EQ(calls, "accdc");
    EXPECT_EQ(log.Take().size(), 3u);
}

}  // namespace
}  // namespace veldrane::test
