/*
 * Times two costs against a crowd of running tweens: making and killing one more by its id, and
 * running the tween stage once. Both benchmarks build the crowd before the timed loop, with 10 and
 * then 1000 swinging objects.
 */
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace veldrane {
namespace {

// That many objects, each swinging for ever under an id of its own.
class Crowd {
public:
    explicit Crowd(int64_t count) {
        for (int64_t i = 0; i < count; ++i) {
            GameObject& object = GameObject::Create("Swinger", &Root());
            Tweens::LocalMove(object.GetTransform(), {100, 0, 0}, 1)
                .SetId(std::to_string(object.InstanceId()))
                .SetLoops(kLoopForever, LoopKind::Yoyo);
        }
        FrameLoop::Step();
    }
    Crowd(const Crowd&) = delete;
    ~Crowd() {
        // The tweens go first, while the transforms they move still exist.
        Tweens::KillAll();
        DestroyNow(mRoot.Get());
    }

    Transform& Root() const { return mRoot->GetTransform(); }

private:
    // Initialised before the constructor's body runs, which already makes children under it.
    Ref<GameObject> mRoot = GameObject::Create("Crowd");
};

void TweenMakeAndKillById(benchmark::State& state) {
    const Crowd crowd(state.range(0));
    for (auto _ : state) {
        // Killed in the same pass, so the crowd does not grow between iterations.
        Tweens::Scale(crowd.Root(), Vec3(2), 1).SetId("12345Cloud");
        benchmark::DoNotOptimize(Tweens::Kill("12345Cloud"));
    }
}
BENCHMARK(TweenMakeAndKillById)->Arg(10)->Arg(1000);

void TweenStep(benchmark::State& state) {
    const Crowd crowd(state.range(0));
    for (auto _ : state) FrameLoop::RunStage(FrameStage::Tweens);
}
BENCHMARK(TweenStep)->Arg(10)->Arg(1000);

}  // namespace
}  // namespace veldrane
