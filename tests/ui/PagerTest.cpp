/*
 * Drives an endless pager with synthetic touches, jumps and capacity changes, and checks which
 * items its recycled slots show and where. BuildPager sets up a scene and stores the direction of
 * later items in mForward, which Fling, Push and Shown read, so it has to run before them. Shown
 * turns the active slots into an ordered map from item to distance, by which most movements are
 * judged. The cards carry a Lua module whose counters reveal how often slots are notified.
 */
#include "support/LuaHost.h"
#include "ui/UiScene.h"
#include "ui/scroll/K7UIScrollEndless.h"
#include "ui/scroll/K7UIScrollView.h"
#include "ui/scroll/ScrollSurface.h"

namespace veldrane::test {
namespace {

// Cards every 100 in a view of 400 by 400. The first card rests against the edge that the items start from.
class PagerTest : public UiScene {
protected:
    void SetUp() override {
        mContent.Raw("lua/src/module", R"({"lua_core": {}, "card": {"files": ["lua/card"]}})")
            .Raw("lua/card", R"(_G.told = {loaded = 0, changed = 0, nearest = 0}
                function OnLoad(self) told.loaded = told.loaded + 1 end
                function OnScrollChanged(self) told.changed = told.changed + 1 end
                function OnScrollNearest(self) told.nearest = told.nearest + 1 end)")
            .Template("Card", fmt::format(R"({{"components": {{"Widget": {{}}, "ScrollSurface": {{"m_addon": "card"}}}},
                                               "children": [{{"name": "Face", "components": {{{}}}}}]}})",
                                          Box(90, 90, "#ff0000")));
        StartContent();
        mLua.emplace();
        LuaToAddonMgr::LoadCoreModule();
    }

    // Later items lie to the right for Horizontal, downwards for Vertical and upwards otherwise.
    // The pager is placed 150 against that direction: on Horizontal the first card's cell is
    // centred on x = -150 and reaches from the view's edge at -200 to -100.
    K7UIScrollEndless& BuildPager(std::string_view side, int slots, int items) {
        mForward = side == "Horizontal" ? Vec2(1, 0) : side == "Vertical" ? Vec2(0, -1) : Vec2(0, 1);
        Build(fmt::format(R"({{"name": "View", "components": {{
                "Panel": {{"clipping": "Soft", "clipRegion": [0, 0, 400, 400], "clipSoftness": [0, 0]}},
                "K7UIScrollView": {{"side": "ScrollLoop", "scale": [{}, {}, 0]}}}},
            "children": [
                {{"name": "Drag", "components": {{"BoxCollider": {{"size": [400, 400, 0]}}, "K7UIDragScrollView": {{}}}}}},
                {{"name": "Pager", "position": [{}, {}], "components": {{"K7UIScrollEndless": {{
                    "side": "{}", "PrefabSurf": "Card", "spacing": 100, "SURFACE_NUM": {}}}}},
                  "children": [{{"name": "More", "tag": "HideWithIn"}}]}}]}})",
                          std::abs(mForward.x), std::abs(mForward.y), -150 * mForward.x, -150 * mForward.y, side,
                          slots));
        Pager().ForceAwake();
        Pager().Init();
        Pager().SetCapacity(items);
        RunFrames(2);
        return Pager();
    }
    K7UIScrollEndless& Pager() const { return Get<K7UIScrollEndless>("View/Pager"); }

    // Towards later items for a positive distance.
    void Fling(float distance, int frames = 6) const {
        // Starting off centre keeps the finger inside the view: on Horizontal a distance of 300
        // runs from x = 150 to -150, and -300 runs back.
        const Vec2 start = At(0, 0) + mForward * std::copysign(150.0f, distance);
        Drag(start, start - mForward * distance, frames);
        RunSeconds(2);
    }
    // Holds the finger still before lifting it, so that nothing coasts. The first 50 pixels only start the drag.
    void Push(float distance) const {
        const Vec2 way = -mForward * std::copysign(1.0f, distance);
        const Vec2 end = At(0, 0) + way * (50 + std::abs(distance));
        Press(At(0, 0));
        MoveTo(At(0, 0) + way * 50.0f);
        MoveTo(end);
        RunSeconds(1);
        Release(end);
        RunSeconds(2);
    }

    // The shown items, each with its distance from the pager's origin.
    std::map<int, float> Shown() const {
        std::map<int, float> shown;
        for (const Ref<ScrollSurface>& slot : Pager().GetTab()) {
            const float along = glm::dot(Vec2(slot->GetTransform().LocalPosition()), mForward);
            if (slot->GetGameObject().ActiveSelf()) shown[slot->gid()] = along;
        }
        return shown;
    }
    // Needs at least one shown item, since it dereferences begin(). The view has four places, at 0
    // to 300 from the pager's origin, so a first card at 1 or less and a last one at 299 or more
    // leave no gap at the edges, and even steps of 100 leave none between.
    void ExpectViewFilled() const {
        const auto shown = Shown();
        const auto [first, firstAt] = *shown.begin();
        for (const auto& [item, at] : shown) EXPECT_EQ(at - firstAt, (item - first) * 100.0f);
        EXPECT_LE(firstAt, 1);
        EXPECT_GE(shown.rbegin()->second, 299);
    }

    std::optional<LuaHost> mLua;
    Vec2 mForward{0};
};

// At the end, item 29 sits in the fourth place, so the list has scrolled 2,900 - 300 = 2,600.
TEST_F(PagerTest, RecyclesItsSlotsToTheLastItemAndBackOnEverySide) {
    for (const char* side : {"Horizontal", "Vertical", "VerticalBottom"}) {
        SCOPED_TRACE(side);
        BuildPager(side, 10, 30);
        for (int i = 0; i < 10; ++i) {
            Fling(300);
            ExpectViewFilled();
            if (i == 1) Screenshot(fmt::format("pager-{}", side));
        }
        EXPECT_EQ(Shown().rbegin()->first, 29);
        EXPECT_NEAR(Shown()[29], 300, 1);

        for (int i = 0; i < 10; ++i) {
            Fling(-300);
            ExpectViewFilled();
        }
        // Checked before the distance, because the map would also answer 0 for an item that is
        // absent.
        EXPECT_EQ(Shown().begin()->first, 0);
        EXPECT_NEAR(Shown()[0], 0, 1);
    }
}

TEST_F(PagerTest, TenThousandItemsTakeTheSameObjectsAsTen) {
    const auto countObjects = [this] {
        std::vector<Ref<Transform>> all;
        mRoot->GetComponentsInChildren(all, true);
        return all.size();
    };
    BuildPager("Horizontal", 9, 10);
    Fling(300);
    const size_t objects = countObjects();

    BuildPager("Horizontal", 9, 10'000).RestrainScroll(5'000);
    EXPECT_EQ(Shown()[5'000], 0);
    Fling(300);
    Fling(300);
    // Counted after two flings, so that work done only on first use stays out of the measurement.
    const size_t allocations = AllocationCount();
    Fling(300);
    EXPECT_EQ(AllocationCount(), allocations);
    EXPECT_EQ(countObjects(), objects);
    EXPECT_GT(Shown().begin()->first, 5'005);
    ExpectViewFilled();
}

// The counts add up over the whole test. The jump tells nine slots of a change and one that it is
// nearest, an emptied list tells none, and two items then tell two slots: 9 + 2 = 11. The child
// More is no slot and stays active beside the surplus ones.
TEST_F(PagerTest, SlotsTellTheirModuleOncePerChangeAndOnlyWhileShown) {
    K7UIScrollEndless& pager = BuildPager("Horizontal", 9, 20);
    const auto told = [this] { return mLua->Eval("told.loaded, told.changed, told.nearest"); };
    EXPECT_EQ(told(), "9, 0, 0");
    pager.RestrainScroll(10);
    RunFrames(3);
    EXPECT_EQ(told(), "9, 9, 1");

    pager.SetCapacity(0);
    pager.ResetPosition();
    RunFrames();
    EXPECT_EQ(told(), "9, 9, 1");
    pager.SetCapacity(2);
    RunFrames();
    EXPECT_EQ(told(), "9, 11, 1");
    EXPECT_TRUE(Node("View/Pager/More").GetGameObject().ActiveSelf());
}

// Seven slots centred on 17 would span 14 to 20, but the last of 20 items is 19, so six show. An
// index far beyond either end shows a full seven at that end instead of throwing, and the extreme
// values also exercise the integer arithmetic.
TEST_F(PagerTest, AJumpShowsOnlyItemsThatExist) {
    struct Case {
        int slots, items, index, first, last;
    };
    constexpr int kHuge = std::numeric_limits<int>::max();
    for (const Case& jump : {Case{7, 3, 2, 0, 2}, {7, 20, 17, 14, 19}, {7, 20, kHuge, 13, 19}, {7, 20, -kHuge, 0, 6}}) {
        BuildPager("Vertical", jump.slots, jump.items).RestrainScroll(jump.index);
        EXPECT_EQ(Shown().begin()->first, jump.first) << jump.index;
        EXPECT_EQ(Shown().rbegin()->first, jump.last) << jump.index;
    }
    EXPECT_THROW(BuildPager("Vertical", 0, 5).RestrainScroll(0), ClientException);
}

// From page 1, a push of 10 falls back to 1 and one of 20 already turns to 2. A push of 190 is
// nearly two pages and lands on 4, and -20 returns to 3.
TEST_F(PagerTest, CentresOnTheNextPageUnlessTheDragWasTiny) {
    for (const char* side : {"Horizontal", "Vertical"}) {
        SCOPED_TRACE(side);
        K7UIScrollEndless& pager = BuildPager(side, 8, 8);
        std::vector<int> pages;
        pager.SetCenterOnChild(true);
        pager.SetCenterOnIndex(1);
        RunSeconds(2);
        // Attached only once the centring on page 1 has had time to settle, so that the list holds
        // just the pages reached by pushes.
        pager.onDragingPage = [&](int page) { pages.push_back(page); };

        for (const float distance : {10, 20, 190, -20}) {
            Push(distance);
            EXPECT_NEAR(Shown()[pages.back()], 0, 1);
        }
        EXPECT_THAT(pages, ElementsAre(1, 2, 4, 3));
    }
}

// Index 7 is past the end of four items, beyond the four slots of nine items, and meaningless in
// an empty list. None of these may crash, and a push of 30 must come back to item 0.
TEST_F(PagerTest, CentringSurvivesABadIndexAndTooFewSlots) {
    for (const auto& [slots, items] : {std::pair(4, 4), {4, 9}, {4, 0}}) {
        K7UIScrollEndless& pager = BuildPager("Horizontal", slots, items);
        pager.SetCenterOnChild(true);
        pager.SetCenterOnIndex(7);
        Push(30);
        if (items > 0) EXPECT_NEAR(Shown()[0], 0, 1);
    }
    EXPECT_THAT(mLog.TakeNotes(), testing::Contains("No support SetCenterOnIndex"));
}

}  // namespace
}  // namespace veldrane::test
