/*
 * Checks dragging with simulated fingers, from the lift off a clipped shelf to the drop and the
 * way back. SetUp places the shelf, a target and a DragDropRoot with a panel of its own; an item
 * under drag becomes a child of that root, so its path changes from Shelf/Item to Lift/Item. The
 * handlers record "start" and the name of the surface dropped on in mEvents.
 */
#include "ui/UiScene.h"
#include "ui/dragdrop/DragDropItem.h"

namespace veldrane::test {
namespace {

// An item of 80 at the centre of a clipped shelf of 300 around (0, -300), and a target at (0, 300).
class DragDropTest : public UiScene {
protected:
    void SetUp() override {
        const std::string touchable = R"(, "resizeCollider": true)";
        Build(fmt::format(R"(
            {{"name": "Target", "position": [0, 300], "components": {{{}}}}},
            {{"name": "Shelf", "position": [0, -300], "components": {{
                "Panel": {{"clipping": "Soft", "clipRegion": [0, 0, 300, 300], "clipSoftness": [0, 0]}}}},
              "children": [{{"name": "Item", "components": {{{}, "DragDropItem": {{}}}}}}]}},
            {{"name": "Lift", "components": {{"Panel": {{"depth": 5}}, "DragDropRoot": {{}}}}}})",
                          Box(200, 200, "#00ff00", touchable), Box(80, 80, "#ff0000", touchable)));
        mItem = Get<DragDropItem>("Shelf/Item");
        mItem->onDragDropStart = [this](GameObject&) { mEvents.push_back("start"); };
        mItem->onDragDropRelease = [this](GameObject&, GameObject& surface) { mEvents.push_back(surface.Name()); };
        RunFrames(2);
    }

    // The first 50 pixels only start the drag, so the finger ends that much above the item.
    static void Carry(Vec2 from, Vec2 to) {
        Press(At(from.x, from.y));
        MoveTo(At(from.x, from.y + 50));
        MoveTo(At(to.x, to.y + 50));
    }
    static void Drop(Vec2 from, Vec2 to) {
        Carry(from, to);
        Release(At(to.x, to.y + 50));
    }
    void ExpectSettledOnShelf(float x, float y) const {
        EXPECT_THAT(Place("Shelf/Item"), IsAt(x, y));
        EXPECT_TRUE(mItem->interactable());
        EXPECT_THAT(DragDropItem::draggedItems, IsEmpty());
    }

    Ref<DragDropItem> mItem;
    std::vector<std::string> mEvents;
};

TEST_F(DragDropTest, IsLiftedOutOfItsPanelReportsTheTargetAndReturns) {
    Tap(At(0, -300));
    EXPECT_THAT(mEvents, IsEmpty());

    // The finger ends at (20, 330), inside the target, whose box of 200 covers y from 200 to 400.
    Carry({0, -300}, {20, 280});
    EXPECT_THAT(Place("Lift/Item"), IsAt(20, 280));
    const Image screen = Screenshot("drag-over-target");
    EXPECT_THAT(ColorAt(screen, 20, 280), LooksLike(kRed));
    EXPECT_THAT(ColorAt(screen, 0, -300), LooksLike(kNothing));

    Release(At(20, 330));
    EXPECT_THAT(mEvents, ElementsAre("start", "Target"));
    ExpectSettledOnShelf(0, 0);
}

TEST_F(DragDropTest, AHandlerCanKeepItThereAndItRemembersItsFirstStation) {
    mItem->onDragDropRelease = [this](GameObject&, GameObject&) { mItem->StayWhenRelease = true; };
    Drop({0, -300}, {0, 280});
    // This drop ends over nothing, and StayWhenRelease from the first one still holds, so the item
    // stays at (200, 0). RecycleStation takes it to the shelf and not to its previous place over
    // the target.
    Drop({0, 280}, {200, 0});
    EXPECT_TRUE(mItem->Staying());
    EXPECT_THAT(Place("Lift/Item"), IsAt(200, 0));
    mItem->RecycleStation();
    ExpectSettledOnShelf(0, 0);
}

TEST_F(DragDropTest, AFreeDropBecomesTheStationInsideThePanel) {
    mItem->StayDragFree = true;
    Drop({0, -300}, {250, -340});
    // The shelf reaches 150 from its centre and the item 40 from its own, so x = 250 is brought in
    // to 150 - 40 = 110. The y of -340 is -40 on the shelf and fits.
    ExpectSettledOnShelf(110, -40);
    EXPECT_THAT(mEvents, ElementsAre("start"));
}

TEST_F(DragDropTest, ASecondFingerOrLostFocusReleasesItOverNothing) {
    Press(At(10, -300), 1);
    Carry({0, -300}, {0, 280});
    // Lifting finger 1 ends the drag although finger 0 is still down, and no surface is reported.
    // The later release of finger 0 only clears the touch for the next part.
    Release(At(10, -300), 1);
    ExpectSettledOnShelf(0, 0);
    Release(At(0, 330));

    Carry({0, -300}, {0, 280});
    FrameLoop::NotifyFocus(false);
    ExpectSettledOnShelf(0, 0);
    EXPECT_THAT(mEvents, ElementsAre("start", "start"));
}

TEST_F(DragDropTest, WithoutAStationItStaysInTheInterface) {
    mItem->RecycleStation();
    ExpectSettledOnShelf(0, 0);

    Carry({0, -300}, {100, 0});
    // The shelf is where the item would return to. The item outlives it because it is a child of
    // Lift during the drag.
    DestroyNow(&Node("Shelf").GetGameObject());
    Release(At(100, 50));
    EXPECT_THAT(Place("Lift/Item"), IsAt(100, 0));
}

TEST_F(DragDropTest, MovesInItsParentWithoutARootAndMayBeDestroyedByItsHandler) {
    Node("Lift").GetGameObject().SetActive(false);
    mItem->onDragDropRelease = [](GameObject& item, GameObject&) { DestroyNow(&item); };
    Carry({0, -300}, {0, 280});
    // With Lift inactive the item keeps its parent, and 280 on the screen is 280 - (-300) = 580 on
    // the shelf.
    EXPECT_THAT(Place("Shelf/Item"), IsAt(0, 580));
    Release(At(0, 330));
    // The handler destroyed the item in the middle of the release, after which the Ref reads as
    // empty.
    EXPECT_FALSE(mItem);
    EXPECT_THAT(DragDropItem::draggedItems, IsEmpty());
}

}  // namespace
}  // namespace veldrane::test
