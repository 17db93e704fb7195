/*
 * Keeps the one loaded level package and swaps it for another by name. A name becomes a lower-case
 * asset path, the asset's text is read, and the parsed levels replace the old ones and are
 * numbered. A preload starts the parse on another thread and leaves its future in mPending, which
 * the next load takes out whether or not the name fits.
 */
#include "puzzle/level/BubbleGlobal.h"

#include "assets/AssetBundleManager.h"
#include "platform/core/Text.h"

#include <future>

namespace veldrane {

void BubbleGlobal::PreparePackage() {
    if (m_dir_package.empty()) m_dir_package = kPackageFolder;
}

std::string BubbleGlobal::PackageAssetName(std::string_view packageName) {
    PreparePackage();
    return ToLower(fmt::format("{}{}_package", m_dir_package, packageName));
}

bool BubbleGlobal::IsValidPackage(std::string_view packageName) {
    return Orlin::AssetBundleManager::Exists(PackageAssetName(packageName));
}

namespace {

std::vector<BubbleData::LEVEL> ParsePackage(const std::optional<std::string>& text) {
    return text ? BubbleData::Json::Deserialize(*text) : std::vector<BubbleData::LEVEL>();
}

std::optional<std::string> PackageText(std::string_view packageName) {
    return Orlin::AssetBundleManager::ABLoadText(BubbleGlobal::PackageAssetName(packageName), ".json");
}

}  // namespace

void BubbleGlobal::LoadPackage(std::string_view packageName) {
    // std::exchange empties mPending first, so a result for another name is dropped. Destroying a
    // future from std::async waits for its task, so that load still waits for the unwanted parse.
    std::optional<PendingPackage> pending = std::exchange(mPending, std::nullopt);
    // A parse that threw throws here, as one made now would.
    SetLevels(pending && pending->name == packageName ? pending->levels.get() : ParsePackage(PackageText(packageName)));
    mPackageName = packageName;
}

void BubbleGlobal::PreloadPackage(std::string_view packageName) {
    const bool loaded = mPackageName == packageName && mPackage.GetCount() > 0;
    if (loaded || (mPending && mPending->name == packageName)) return;
    // PackageText is an argument, so the asset is read on the calling thread and only ParsePackage
    // runs on the new one.
    mPending.emplace(std::string(packageName), std::async(std::launch::async, ParsePackage, PackageText(packageName)));
}

void BubbleGlobal::SetLevels(std::vector<BubbleData::LEVEL> levels) {
    mPackage.levels = std::move(levels);
    // Numbers run from 0 here, while IsValidLevel counts from 1: level 1 has num 0.
    for (int num = 0; BubbleData::LEVEL & level : mPackage.levels) level.num = num++;
}

bool BubbleGlobal::IsValidLevel(int number) {
    const int count = mPackage.GetCount();
    // With 20 levels, 1 to 20 pass and 0 fails; with none, only 0 passes.
    return count == 0 ? number == 0 : number >= 1 && number <= count;
}

}  // namespace veldrane
