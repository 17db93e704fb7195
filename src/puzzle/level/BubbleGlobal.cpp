#include "puzzle/level/BubbleGlobal.h"

#include "assets/AssetBundleManager.h"
#include "platform/core/Text.h"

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

void BubbleGlobal::LoadPackage(std::string_view packageName) {
    const std::optional<std::string> text =
        Orlin::AssetBundleManager::ABLoadText(PackageAssetName(packageName), ".json");
    SetLevels(text ? BubbleData::Json::Deserialize(*text) : std::vector<BubbleData::LEVEL>());
    mPackageName = packageName;
}

void BubbleGlobal::SetLevels(std::vector<BubbleData::LEVEL> levels) {
    mPackage.levels = std::move(levels);
    for (int num = 0; BubbleData::LEVEL & level : mPackage.levels) level.num = num++;
}

bool BubbleGlobal::IsValidLevel(int number) {
    const int count = mPackage.GetCount();
    return count == 0 ? number == 0 : number >= 1 && number <= count;
}

}  // namespace veldrane
