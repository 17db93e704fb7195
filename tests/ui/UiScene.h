// A UI root with its camera over a few plain pictures, for the tests of the game's own widgets.
#pragma once

#include "platform/scene/Template.h"
#include "support/LogCapture.h"
#include "support/Screen.h"
#include "support/TestContent.h"

namespace veldrane::test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class UiScene : public testing::Test {
protected:
    static constexpr Color32 kNothing{0, 0, 0};
    static constexpr Color32 kRed{255, 0, 0};
    static constexpr Color32 kGreen{0, 255, 0};

    // The pictures are white: "white" is 2x2, "odd" 33x20 and "wide" 100x50.
    UiScene() { mContent.Texture("white").Texture("odd", 33, 20).Texture("wide", 100, 50); }
    void TearDown() override {
        EXPECT_THAT(mEngineLog.Take(), IsEmpty());
        EXPECT_THAT(mLog.TakeErrors(), IsEmpty());
    }

    void StartContent() {
        if (!std::exchange(mStarted, true)) mContent.StartWithPools();
    }
    // `children` is the JSON of the objects under the root, which replace the ones before. No frame runs.
    void Build(std::string_view children) {
        StartContent();
        DestroyNow(mRoot.Get());
        const std::string json = fmt::format(R"({{"name": "UI", "components": {{"UiRoot": {{}}, "Panel": {{}}}},
            "children": [{{"name": "Camera", "components": {{"Camera": {{}}, "EventCamera": {{}}}}}}, {}]}})",
                                             children);
        mRoot = Spawn(json, [](std::string_view name) { return Orlin::AssetBundleManager::Load<Object>(name); });
    }
    // The JSON of a component that draws a coloured box.
    static std::string Box(int width, int height, std::string_view color, std::string_view more = "") {
        return fmt::format(R"("WdgtLazyTexture": {{"mUri": "white", "width": {}, "height": {}, "color": "{}" {}}})",
                           width, height, color, more);
    }

    Transform& Node(std::string_view path) const {
        Transform* found = mRoot->GetTransform().Find(path);
        if (!found) Fail("no object {}", path);
        return *found;
    }
    template <class T>
    T& Get(std::string_view path) const {
        return Node(path).GetGameObject().RequireComponent<T>();
    }
    Vec2 Place(std::string_view path) const { return Node(path).LocalPosition(); }

    // From the root's units to the pixels of the default screen.
    static Vec2 At(float x, float y) { return {360 + x, 640 + y}; }
    static Color32 ColorAt(const Image& screen, int x, int y) { return screen.Pixel(360 + x, 640 + y); }

    TestContent mContent;
    EngineLogCapture mEngineLog;
    LogCapture mLog;
    Ref<GameObject> mRoot;

private:
    bool mStarted = false;
};

MATCHER_P3(IsAt, x, y, tolerance, "") {
    *result_listener << "which is at " << arg.x << ", " << arg.y;
    return std::abs(arg.x - x) <= tolerance && std::abs(arg.y - y) <= tolerance;
}
inline auto IsAt(float x, float y) { return IsAt(x, y, 0.01f); }

}  // namespace veldrane::test
