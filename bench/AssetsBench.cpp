/*
 * Times rebuilding the asset table, loading one asset repeatedly, loading and destroying an
 * embedded bundle, and spawning and recycling a pooled prefab. Each benchmark first installs a
 * generated package and restarts the global AssetBundleManager over it. The guard it holds removes
 * the package and restarts the manager again when the benchmark returns.
 */
#include "assets/prefabs/PrefabPoolExtensions.h"
#include "platform/core/ScopeExit.h"
#include "support/TestContent.h"

#include <benchmark/benchmark.h>

namespace veldrane {
namespace {

using Orlin::AssetBundleManager;

// Spreads the names over at most 97 folders: 12345 leaves 26, giving addons/folder-26/Asset-12345.
std::string NameOf(int64_t number) { return fmt::format("addons/folder-{}/Asset-{}", number % 97, number); }

// Puts a package of that many names, and one template, in the update folder for as long as the result lives.
[[nodiscard]] auto InstallPackage(int64_t names) {
    test::TestContent content;
    for (int64_t i = 0; i < names; ++i) content.Raw(NameOf(i), "x");
    content.Template("bench/Pooled", R"({"components": {"PrefabDestroyer": {}}, "children": [{"name": "Child"}]})");

    const std::string folder = Application::persistentDataPath + "/update";
    Files::MakeFolder(folder);
    Files::Replace(folder + "/bench.qom3", content.package.Finish());
    AssetBundleManager::Free();
    AssetBundleManager::Init();
    // Holds the folder by value, since the local is gone when this runs. A caller must keep the
    // result in a named variable, or the package goes before the timing starts.
    return ScopeExit([folder] {
        AssetBundleManager::Free();
        Files::Delete(folder + "/bench.qom3");
        AssetBundleManager::Init();
    });
}

void AssetTableBuild(benchmark::State& state) {
    const auto package = InstallPackage(state.range(0));
    for (auto _ : state) {
        AssetBundleManager::Free();
        AssetBundleManager::Init();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AssetTableBuild)->Arg(4375)->Arg(8750)->Arg(17'500)->Arg(35'000)->Unit(benchmark::kMillisecond);

void AssetRepeatedLoad(benchmark::State& state) {
    const auto package = InstallPackage(35'000);
    const std::string name = NameOf(12'345);
    // Below the 35'000 names installed, so the asset exists. Caching it comes before the loop and
    // is not timed.
    AssetBundleManager::Cache(name);
    for (auto _ : state) benchmark::DoNotOptimize(AssetBundleManager::Load(name));
}
BENCHMARK(AssetRepeatedLoad);

void AssetEmbeddedBundleLoad(benchmark::State& state) {
    const auto package = InstallPackage(1000);
    for (auto _ : state) {
        AssetBundleManager::Load("bench/Pooled");
        AssetBundleManager::DestroyAsset("bench/Pooled");
        Lifetime::FreeDestroyed();
    }
}
BENCHMARK(AssetEmbeddedBundleLoad)->Unit(benchmark::kMicrosecond);

void PoolSpawnAndRecycle(benchmark::State& state) {
    // No numbered names: the package holds the template alone.
    const auto package = InstallPackage(0);
    PrefabManager::Init();
    for (auto _ : state) {
        PrefabPoolExtensions::GreenRecycle(PrefabPoolExtensions::SpawnGameObject(nullptr, "bench/Pooled"));
    }
}
BENCHMARK(PoolSpawnAndRecycle);

}  // namespace
}  // namespace veldrane
