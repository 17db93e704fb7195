// The level editor's board in the booted client, painted with the mouse. Whether the editor is opened straight from
// the title or after a level was played, its cell markers lie one fitted cell apart and a click on a marker paints
// the bubble of that very cell, right over the marker.
#include "boardview/bubble/BubbleWidget.h"
#include "drive/runner/Driver.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/scene/GameObject.h"
#include "puzzle/board/BubblesFooter.h"
#include "puzzle/board/CrossBoard.h"
#include "tools/editor/BubbleCreatorScene.h"
#include "tools/editor/CrossBoardWidget.h"

#include <gmock/gmock.h>

namespace veldrane::test {
namespace {

struct Size {
    std::string size;
    // The UI root's units across the screen, and screen pixels to one of them.
    float unitsAcross;
    float pixelsPerUnit;
    // The board is drawn ten cells to 720 units, as on a phone.
    float boardScale;
};

struct Case {
    Size size;
    bool afterALevel;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.size.size << (c.afterALevel ? " after a level" : ""); }

// Rows 0 to 3 of the first level hold bubbles; these edge cells, one in the middle and the ends of the row that a
// phone shows last below the top bar are empty.
constexpr BlockPoint kCells[] = {{0, 4}, {9, 4}, {0, 5}, {8, 5}, {4, 7}, {0, 9}, {8, 9}};

// The markers are laid out row by row: ten cells in an even row, nine in an odd one.
size_t MarkerIndex(BlockPoint cell) { return static_cast<size_t>(cell.y / 2 * 19 + cell.y % 2 * 10 + cell.x); }

class EditorBoard : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        driver.Boot();
        if (GetParam().afterALevel) {
            driver.Run("drive.play(1) Nav.Go('login') drive.wait('SCENE_LOAD_FINISHED') drive.frames(30)", "a level");
        }
        driver.Run("drive.tap('Backstage.glue/Editor') drive.wait('SCENE_LOAD_FINISHED') drive.frames(30)", "editor");
        scene = BubbleCreatorScene::main.Get();
        ASSERT_TRUE(scene && scene->mCreator.editCtrl);
    }

    GameObject& Marker(BlockPoint cell) const {
        return scene->mCreator.mCrossBoardWidgets.at(MarkerIndex(cell))->GetGameObject();
    }

    static Vec3 OnScreen(const GameObject& object) {
        return Camera::ForLayer(object.Layer())->WorldToScreenPoint(object.GetTransform().Position());
    }

    void Click(Vec3 point) {
        InputFeed::MouseMove({point.x, point.y});
        driver.Step();
        InputFeed::MouseButton(0, true);
        driver.Step();
        InputFeed::MouseButton(0, false);
        driver.Step();
    }

    Driver driver{LaunchOptions{.size = GetParam().size.size}, 1};
    BubbleCreatorScene* scene = nullptr;
};

TEST_P(EditorBoard, MarkersAreOneFittedCellApartAndAClickPaintsTheCellUnderIt) {
    const Size& size = GetParam().size;
    // Ten cells across the root's width, rounded up to even; neighbours overlap by 4.
    const float cell = std::ceil(size.unitsAcross / 10 / 2) * 2;
    const float pitch = cell - 4;
    EXPECT_FLOAT_EQ(BubblesFooter::PixelF, pitch);

    const Vec3 first = Marker({0, 0}).GetTransform().LocalPosition();
    const Vec3 last = Marker({9, 0}).GetTransform().LocalPosition();
    EXPECT_NEAR(first.x, -4.5f * pitch, 0.01f);
    EXPECT_NEAR(last.x, 4.5f * pitch, 0.01f);
    EXPECT_NEAR(Marker({0, 1}).GetTransform().LocalPosition().y, pitch * 0.866f, 0.01f);
    // On the screen the row's end cells are nine pitches apart, at the board's scale.
    EXPECT_NEAR(OnScreen(Marker({9, 0})).x - OnScreen(Marker({0, 0})).x,
                9 * pitch * size.boardScale * size.pixelsPerUnit, 0.5f);

    for (const BlockPoint cellUnder : kCells) {
        SCOPED_TRACE(testing::Message() << "cell " << cellUnder.x << ", " << cellUnder.y);
        const GameObject& marker = Marker(cellUnder);
        ASSERT_FALSE(scene->mCreator.editCtrl->grid.Peek(cellUnder.x, cellUnder.y));
        Click(OnScreen(marker));
        const BubbleWidget* painted = scene->mCreator.editCtrl->grid.Peek(cellUnder.x, cellUnder.y).Get();
        ASSERT_TRUE(painted) << "the click painted another cell";
        const Vec3 offset = painted->GetGameObject().GetTransform().Position() - marker.GetTransform().Position();
        EXPECT_NEAR(offset.x, 0, 0.01f);
        EXPECT_NEAR(offset.y, 0, 0.01f);
    }
}

// The top bar lies over the board: the markers of the rows that pass behind it leave its pixels as they are.
TEST_P(EditorBoard, TheTopBarCoversTheMarkersBehindIt) {
    const GameObject* bar = GameObject::Find("Editor/Top/Bar");
    ASSERT_TRUE(bar);
    // Both in one frame, as the bar's shine moves from frame to frame.
    const auto capture = [&](bool markersShown) {
        for (const auto& marker : scene->mCreator.mCrossBoardWidgets) marker->GetGameObject().SetActive(markersShown);
        return Graphics::Capture();
    };
    const Image bare = capture(false);
    const Image shown = capture(true);
    const int y = RoundToInt(OnScreen(*bar).y);
    int differing = 0;
    for (int x = 0; x < bare.Width(); ++x) differing += bare.Pixel(x, y) != shown.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << "of " << bare.Width() << " pixels across the bar's middle, at " << y;
}

// 720x1280 and 1080x2400 are 720 units across; 768x1024 keeps the root 1280 high, so 960 across, and its board is
// drawn at 720 / 960; 600x1024 likewise 750 across, at 720 / 750. 1280x720 is letterboxed to 3 by 4, so its board
// is that of 768x1024.
const Size kSizes[] = {{"720x1280", 720, 1, 1},
                       {"1080x2400", 720, 1.5f, 1},
                       {"768x1024", 960, 0.8f, 0.75f},
                       {"600x1024", 750, 0.8f, 0.96f},
                       {"1280x720", 960, 0.5625f, 0.75f}};

INSTANTIATE_TEST_SUITE_P(Sizes, EditorBoard,
                         testing::Values(Case{kSizes[0], false}, Case{kSizes[1], false}, Case{kSizes[2], false},
                                         Case{kSizes[3], false}, Case{kSizes[4], false}, Case{kSizes[0], true},
                                         Case{kSizes[1], true}, Case{kSizes[2], true}));

}  // namespace
}  // namespace veldrane::test
