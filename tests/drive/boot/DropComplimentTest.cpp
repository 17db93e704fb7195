// The drop bonus of a second dropping shot in a row, with its compliment, in the booted client on level 2. Its place is
// worked out from the drop layer's landing line, which lies at or below the screen's bottom edge; the compliment's
// picture is to be seen whole, above the shooter and the controls at the bottom, all the while it plays.
#include "boardview/feedback/Fx_COMPLIMENT.h"
#include "drive/runner/Driver.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/WidgetTools.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/BubblesFooter.h"

#include <gmock/gmock.h>

namespace veldrane::test {
namespace {

struct Size {
    std::string size;
    // The UI root's half height in its units; the screen is 2 world units high.
    float halfHeight;
    // The top of the highest control at the bottom, in the root's units from the middle of the screen.
    float controlsTop;
};

void PrintTo(const Size& size, std::ostream* out) { *out << size.size; }

// The picture is 384 x 112, its middle 64 below the banner's place, and it grows to 1.2 times that about the place.
constexpr float kPictureBelow = 1.2f * (64 + 56);

class DropCompliment : public testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        driver.Boot();
        driver.Run("drive.play(2)", "level 2");
        puzzle = BubblePuzzle::main.Get();
        ASSERT_TRUE(puzzle);
    }

    // A drop of eight bubbles after a dropping shot, all of them at this place as the drop worked it out.
    void DropAt(Vec3 place) {
        ComboPopScore& score = puzzle->mComboScore;
        score.popScore = 10;
        score.dropScore = 80;
        score.dropCombo = 0;
        score.dropCount = 8;
        score.dropComboPositions.assign(8, place);
        puzzle->SetDropCombo(0.11f);
    }

    Fx_COMPLIMENT* Banner() const {
        for (const Transform* child : puzzle->kGreatBoard->GetTransform().Children()) {
            if (!child->GetGameObject().ActiveSelf()) continue;
            if (auto* banner = child->GetGameObject().GetComponent<Fx_COMPLIMENT>()) return banner;
        }
        return nullptr;
    }

    const GameObject* ScorePopup() const {
        for (const Transform* child : puzzle->kGreatBoard->GetTransform().Children()) {
            if (child->GetGameObject().ActiveSelf() && child->GetGameObject().Name() == "BubbleCombo") {
                return &child->GetGameObject();
            }
        }
        return nullptr;
    }

    // The banner's place when it appears, and all that its picture covered until it went, in world units.
    struct Shown {
        Vec3 place;
        Vec3 popupPlace;
        Bounds covered;
    };

    Shown Play() {
        for (int frame = 0; frame < 3 * 60 && !Banner(); ++frame) driver.Step();
        Fx_COMPLIMENT* banner = Banner();
        if (!banner || !banner->mComboTrans) throw std::runtime_error("no compliment came");
        const GameObject* popup = ScorePopup();
        Shown shown{banner->GetTransform().Position(), popup ? popup->GetTransform().Position() : Vec3(999), {}};
        shown.covered = WidgetTools::WorldBounds(*banner->mComboTrans);
        for (int frame = 0; frame < 2 * 60 && Banner() == banner; ++frame) {
            const Bounds now = WidgetTools::WorldBounds(*banner->mComboTrans);
            shown.covered.Include(now.min);
            shown.covered.Include(now.max);
            driver.Step();
        }
        return shown;
    }

    void ExpectWhollyOnScreen(const Bounds& covered) const {
        const Camera* camera = Camera::ForLayer(puzzle->kGreatBoard->Layer());
        ASSERT_TRUE(camera);
        const Vec3 low = camera->WorldToScreenPoint(covered.min);
        const Vec3 high = camera->WorldToScreenPoint(covered.max);
        EXPECT_GE(low.x, -0.5f);
        EXPECT_GE(low.y, -0.5f);
        EXPECT_LE(high.x, Screen::Width() + 0.5f);
        EXPECT_LE(high.y, Screen::Height() + 0.5f);
    }

    Driver driver{LaunchOptions{.size = GetParam().size}, 1};
    BubblePuzzle* puzzle = nullptr;
};

// The lowest and the outermost places that a drop gives: 0.2 over the landing line, across to 0.8 x the half width.
TEST_P(DropCompliment, RisesFromTheLandingLineUntilItIsClearOfTheControls) {
    const Size& size = GetParam();
    const float landing = puzzle->kDropPosition->GetTransform().Position().y;
    const float lowest = size.controlsTop / size.halfHeight;
    for (const float across : {0.0f, -0.8f, 0.8f}) {
        SCOPED_TRACE(testing::Message() << "across " << across);
        DropAt({across * BubblesFooter::PixWideRatio, landing + 0.2f, 0});
        const Shown shown = Play();
        ExpectWhollyOnScreen(shown.covered);
        // No higher than it must go.
        EXPECT_NEAR(shown.covered.min.y, lowest, 0.004f);
        EXPECT_NEAR(shown.place.y, lowest + kPictureBelow / size.halfHeight, 0.004f);
        // The bonus goes with it.
        EXPECT_FLOAT_EQ(shown.popupPlace.x, shown.place.x);
        EXPECT_FLOAT_EQ(shown.popupPlace.y, shown.place.y);
    }
}

TEST_P(DropCompliment, StaysWhereTheDropPutsItWhenThatIsClear) {
    DropAt({0.1f, 0, 0});
    const Shown shown = Play();
    // Just above the lowest drop.
    EXPECT_FLOAT_EQ(shown.place.x, 0.1f);
    EXPECT_FLOAT_EQ(shown.place.y, 0.02f);
    ExpectWhollyOnScreen(shown.covered);
}

// The controls, from the bottom edge: the moves badge's top at 226 + 56, and the launcher's at 32 + 430 - 75 below the
// middle. At 720x1280 and 768x1024 the root is 1280 high and the badge is highest; at 1080x2400 it is 1600 high and
// the launcher is.
INSTANTIATE_TEST_SUITE_P(Sizes, DropCompliment,
                         testing::Values(Size{"720x1280", 640, -640 + 226 + 56}, Size{"1080x2400", 800, -387},
                                         Size{"768x1024", 640, -640 + 226 + 56}));

}  // namespace
}  // namespace veldrane::test
