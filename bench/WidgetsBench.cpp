// A frame without drawing, on a column of sprites ten wide of which only the lowest rows are on the screen.
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/scene/FrameLoop.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/UiRoot.h"

#include <benchmark/benchmark.h>

namespace veldrane {
namespace {

constexpr int kColumns = 10;
constexpr int kCell = 70;

// Index 0 is the bottom left cell and rows go upwards: index 23 is row 2, column 3, so x = (3 - 5)
// * 70 = -140 and y = 140.
Transform& AddSprite(Transform& parent, Atlas& atlas, int index) {
    GameObject& object = GameObject::Create("Bubble", &parent);
    const auto [row, column] = std::div(index, kColumns);
    object.GetTransform().SetLocalPosition(Vec3(column - kColumns / 2, row, 0) * static_cast<float>(kCell));
    SpriteWidget& sprite = object.AddComponent<SpriteWidget>();
    sprite.SetAtlas(&atlas);
    sprite.SetSpriteName("bubble");
    sprite.MakePixelPerfect();
    return object.GetTransform();
}

void WidgetFrameWithOneMover(benchmark::State& state) {
    // Held until after DestroyNow, since the sprites are given a bare pointer to it.
    const auto atlas = MakeAsset<Atlas>(MakeAsset<Texture>(Image(kCell, kCell)),
                                        std::vector<AtlasSprite>{{"bubble", 0, 0, kCell, kCell}});
    GameObject& root = GameObject::Create("UI");
    root.AddComponent<UiRoot>();
    GameObject::Create("Camera", &root.GetTransform()).AddComponent<Camera>();
    Transform& mover = AddSprite(root.GetTransform(), *atlas, 0);
    // Starts at 1 because the mover is sprite 0, so the argument is the total.
    for (int index = 1; index < state.range(0); ++index) AddSprite(root.GetTransform(), *atlas, index);
    // Keeps the first frame of the new scene out of the timing.
    FrameLoop::Step();

    int frame = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // Runs through 1 to 69 and then 0, so x changes in every iteration and no frame finds the
        // mover at rest.
        mover.SetLocalPosition({++frame % kCell, 0, 0});
        FrameLoop::Step();
    }
    DestroyNow(&root);
}
BENCHMARK(WidgetFrameWithOneMover)->Arg(95)->Arg(950);

}  // namespace
}  // namespace veldrane
