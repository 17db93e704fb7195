// A screen's load makes the glyphs that the labels of its templates name before the frame that opens the screen, for
// the screen's pixel size: the play screen's counters and its score popup find their digits made when it opens.
#include "assets/AssetBundleManager.h"
#include "drive/runner/Driver.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/scene/Transform.h"
#include "platform/widgets/text/Label.h"

#include <gmock/gmock.h>

namespace veldrane::test {
namespace {

struct Named {
    const char* name;
    const char* templateName;
    const char* path;
};
constexpr Named kLabels[] = {
    {"moves", "addons/frames/Play", "Bottom/Moves/TEXT"},
    {"score", "addons/frames/Play", "Bottom/Score/Points"},
    {"popup", "addons/pembas/BubbleCombo", "TEXT"},
};

class PlayOpening : public testing::TestWithParam<std::string> {};

TEST_P(PlayOpening, FindsTheGlyphsOfItsTemplatesMade) {
    Driver driver(LaunchOptions{.size = GetParam()}, 1);
    driver.Boot();
    // What is left to make of each label's glyphs as the screen is about to open.
    std::map<std::string, Label::GlyphWork> left;
    const auto recorder = K2UI2DParent::eventObserver;
    K2UI2DParent::eventObserver = [&](std::string_view name, std::span<const LuaValue> arguments) {
        recorder(name, arguments);
        if (name != "SCENE_LOAD_FINISHED" || arguments.empty() || arguments[0].ToString() != "play") return;
        for (const Named& label : kLabels) {
            const GameObject* tree = Orlin::AssetBundleManager::Load<GameObject>(label.templateName);
            const Transform* found = tree ? tree->GetTransform().Find(label.path) : nullptr;
            ASSERT_TRUE(found) << label.name;
            left[label.name] =
                found->GetGameObject().RequireComponent<Label>().MakeGlyphsReady(*K2UI2DParent::ParentCanvas);
        }
    };
    driver.Run("drive.play(1)", "=test");
    K2UI2DParent::eventObserver = recorder;

    ASSERT_EQ(left.size(), std::size(kLabels));
    for (const auto& [name, work] : left) {
        EXPECT_EQ(work.pixels, 0) << name;
        EXPECT_EQ(work.pairs, 0) << name;
    }
}

// The UI root is 1280 high at 720x1280 and 1600 at 1080x2400, where a glyph has 1.5 times the pixels.
INSTANTIATE_TEST_SUITE_P(Sizes, PlayOpening, testing::Values("720x1280", "1080x2400"));

}  // namespace
}  // namespace veldrane::test
