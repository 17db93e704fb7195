/*
 * Times one frame of a looping pager for a short and a very long list, which shows whether the
 * cost grows with the number of items. The scene and its card are built from JSON before the timed
 * loop. Each iteration then moves the view, settles it and steps the whole frame loop.
 */
#include "platform/render/Texture.h"
#include "platform/scene/FrameLoop.h"
#include "support/Engine.h"
#include "ui/scroll/K7UIScrollEndless.h"
#include "ui/scroll/K7UIScrollView.h"

#include <benchmark/benchmark.h>

namespace veldrane {
namespace {

constexpr std::string_view kCard =
    R"({"components": {"TextureWidget": {"texture": "picture", "width": 200, "height": 200}, "ScrollSurface": {}}})";
constexpr std::string_view kScreen = R"({"components": {"UiRoot": {}, "Panel": {}}, "children": [
    {"name": "Camera", "components": {"Camera": {}}},
    {"name": "View", "components": {"Panel": {"clipping": "Soft", "clipRegion": [0, 0, 400, 400]},
                                    "K7UIScrollView": {"side": "ScrollLoop"}},
     "children": [{"name": "Pager", "components": {"K7UIScrollEndless": {"SURFACE_NUM": 7}}}]}]})";

// A whole frame of a pager that scrolls to and fro over six items in the middle of its list, recycling as it goes.
void PagerScrollingFrame(benchmark::State& state) {
    constexpr int kFramesEachWay = 30;
    constexpr float kPixelsPerFrame = 42;
    const auto items = static_cast<int>(state.range(0));

    const AssetRef<Texture> picture = MakeAsset<Texture>(Image(2, 2));
    GameObject& screen = test::Spawn(kScreen);
    auto& view = *screen.GetComponentInChildren<K7UIScrollView>();
    auto& pager = *screen.GetComponentInChildren<K7UIScrollEndless>();
    pager.PrefabSurf = LoadTemplate("Card", kCard, [&](std::string_view) { return picture.Get(); });
    pager.ForceAwake();
    pager.Init();
    pager.SetCapacity(items);
    // Starts three items before the middle: item 2 of 10, or item 4997 of 10,000.
    pager.RestrainScroll(items / 2 - 3);

    int frame = 0;
    for (auto _ : state) {
        // Frames 0 to 29 move by -42 and frames 30 to 59 by +42, so the view swings over 30 * 42 =
        // 1260 pixels and does not drift towards an end of the list.
        view.MoveRelative({frame++ / kFramesEachWay % 2 == 0 ? -kPixelsPerFrame : kPixelsPerFrame, 0, 0});
        view.SpringDrag();
        benchmark::DoNotOptimize(view.ConstrainOffset());
        FrameLoop::Step();
    }
    // The library may call this function several times, and a screen left behind would be stepped
    // in the next run too.
    DestroyNow(&screen);
}
BENCHMARK(PagerScrollingFrame)->Arg(10)->Arg(10'000);

}  // namespace
}  // namespace veldrane
