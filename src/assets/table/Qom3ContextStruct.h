// One build of the asset table. A source that cannot be opened is left out and reported; the rest still loads.
#pragma once

#include "assets/AssetBundleManager.h"

namespace veldrane::Orlin {

class Qom3ContextStruct {
public:
    // The table's initial room. More names are reported, and still work.
    static constexpr size_t cMaxFileCount = 35'000;
    // Of bundles, and of packages: a record keeps the index of its source in one byte.
    static constexpr size_t kMaxSources = 256;
    static constexpr std::string_view GxASSETS_QOM3PATH = "Assets/Data/";

    // Fills the manager's table and lists, and logs what was loaded and what failed.
    void Load();

    // The text before the last dot of the file's name.
    static std::string_view WithoutExtension(std::string_view path);

private:
    void LoadAssetBundles();
    void LoadAssetBundle(AssetBundleInfo info);
    void LoadPackages();
    bool AddPackage(std::optional<PackageInfo> package);
    void SortNames();

    std::string sbError;
    std::string sbLog;
};

}  // namespace veldrane::Orlin
