// A UI root with its camera, a small atlas and the game's font faces, for the tests of the widget toolkit.
#pragma once

#include "platform/core/Files.h"
#include "platform/render/Atlas.h"
#include "platform/render/DrawList.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/WidgetUpdater.h"
#include "platform/widgets/text/Font.h"
#include "support/Engine.h"

namespace veldrane::test {

class WidgetScene : public testing::Test {
protected:
    // `children` is the JSON of the objects under the root. They may name "atlas", "other" (a second atlas), "texture"
    // and "font".
    void Build(std::string_view children) {
        const std::string json = fmt::format(R"({{"name": "UI", "components": {{"UiRoot": {{}}, "Panel": {{}}}},
            "children": [{{"name": "Camera", "components": {{"Camera": {{}}, "EventCamera": {{}}}}}}, {}]}})",
                                             children);
        mRoot = Spawn(json, [this](std::string_view name) { return FindAsset(name); });
        RunFrames();
    }

    GameObject& Node(std::string_view path) const {
        const Transform* found = mRoot->GetTransform().Find(path);
        if (!found) Fail("no object {}", path);
        return found->GetGameObject();
    }
    template <class T = Widget>
    T& Get(std::string_view path) const {
        return Node(path).RequireComponent<T>();
    }

    // What the panels hand to the renderer, in drawing order.
    std::span<const DrawItem> Drawn() {
        RunFrames();
        mList.Clear();
        WidgetUpdater::Submit(mList);
        return mList.Items();
    }

    // Left, bottom, right and top of each drawn quad, in whole units of the root.
    std::vector<std::array<int, 4>> DrawnQuads() {
        std::vector<std::array<int, 4>> quads;
        for (const DrawItem& item : Drawn()) {
            for (size_t i = 0; i < item.vertices.size(); i += 4) {
                const Vec3 a = mRoot->GetTransform().InverseTransformPoint(item.vertices[i].position);
                const Vec3 b = mRoot->GetTransform().InverseTransformPoint(item.vertices[i + 2].position);
                const Vec3 low = glm::min(a, b), high = glm::max(a, b);
                quads.push_back({RoundToInt(low.x), RoundToInt(low.y), RoundToInt(high.x), RoundToInt(high.y)});
            }
        }
        return quads;
    }

    Object* FindAsset(std::string_view name) {
        AssetRef<Object>& asset = mAssets[std::string(name)];
        if (!asset && name == "font") asset = MakeFont();
        if (!asset && name == "texture") asset = MakeTexture();
        if (!asset) asset = MakeAtlas();
        return asset.Get();
    }

    Ref<GameObject> mRoot;

private:
    // White, but for the corners of the rounded square at the bottom left.
    static AssetRef<Texture> MakeTexture() {
        Image image(64, 64, Color32());
        for (int y = 0; y < 34; ++y) {
            for (int x = 0; x < 34; ++x) {
                const float outside = glm::length(glm::max(glm::abs(Vec2(x, y) - 15.5f) - 8.0f, 0.0f));
                image.SetPixel(x, y, Color32::From(kWhite.WithAlpha(8 - outside)));
            }
        }
        return MakeAsset<Texture>(std::move(image));
    }

    static AssetRef<Atlas> MakeAtlas() {
        std::vector<AtlasSprite> sprites{{"box", 2, 2, 40, 20},  {"frame", 0, 0, 30, 30, {10, 10, 5, 5}},
                                         {"run1", 0, 0, 10, 10}, {"run2", 0, 0, 12, 10},
                                         {"run3", 0, 0, 14, 10}, {"round", 0, 32, 32, 32, {8, 8, 8, 8}}};
        return MakeAsset<Atlas>(MakeTexture(), std::move(sprites));
    }

    static AssetRef<Font> MakeFont() {
        AssetRef<Font> font = MakeAsset<Font>();
        for (const std::string file : {"quicksand/Quicksand-Bold.ttf", "wqy/wqy-microhei.ttc"}) {
            font->faces.push_back({MakeAsset<TextAsset>(Files::Read("/usr/share/fonts/truetype/" + file))});
        }
        font->OnLoaded();
        return font;
    }

    std::map<std::string, AssetRef<Object>> mAssets;
    DrawList mList;
};

}  // namespace veldrane::test
