/*
 * Builds the asset table in one run of Load: bundles first, then packages, then a sorted list of
 * pointers to the records. For both kinds of source, files of the update folder are taken before
 * those that the index text names. A loaded source goes into a manager list, and its position
 * there is the index by which records refer to it. The outcome of each source is gathered in two
 * strings, which Load logs at the end.
 */
#include "assets/table/Qom3ContextStruct.h"

#include "assets/AssetBundleUri.h"
#include "assets/table/UpdateFiles.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/core/Unicode.h"
#include "platform/scene/Bundle.h"

#include <algorithm>

namespace veldrane::Orlin {
namespace {

using Manager = AssetBundleManager;

// Every line counts, an empty one too.
std::vector<std::string> LoadConfigLines(std::string_view file) {
    const AssetRef<TextAsset> text = Resources::Load<TextAsset>(file);
    if (!text) return {};
    const std::vector<std::string_view> lines = Split(text->Text(), '\n');
    // The lines become strings of their own, since `text` is held only until the return.
    return {lines.begin(), lines.end()};
}

struct UpdateFile {
    std::string name;
    std::string path;
};

// In name order, without the updater's own bundles and the files that fail the check.
std::vector<UpdateFile> ListUpdateFiles(std::string_view extension) {
    const std::string& folder = AssetBundleUri::Get().m_dir_update;
    // None in a data folder that cannot be written to.
    if (folder.empty() || !Files::FolderExists(folder)) return {};
    std::vector<UpdateFile> files;
    for (const FileEntry& entry : Files::List(folder)) {
        if (entry.isFolder || !entry.name.ends_with(extension) || Manager::CheckIgnoreBundle(entry.name)) continue;
        // Folder and name are joined as they stand, so m_dir_update has to end with a separator.
        if (std::optional<std::string> path = VerifiedUpdateFile(folder + entry.name)) {
            // The path may be that of a private copy, so the entry's own name is kept beside it
            // for comparison with the index.
            files.push_back({entry.name, std::move(*path)});
        }
    }
    return files;
}

}  // namespace

std::string_view Qom3ContextStruct::WithoutExtension(std::string_view path) {
    // Separators are searched for too, so that a dot in a folder's name is not taken for an
    // extension: "a/b.txt" gives "a/b", but in "a.b/c" the last hit is the slash and the path
    // stays whole.
    const size_t last = path.find_last_of("./\\");
    return last != std::string_view::npos && path[last] == '.' ? path.substr(0, last) : path;
}

void Qom3ContextStruct::Load() {
    // The table must exist before the loaders run, since they add to it through this pointer.
    Manager::mPkgAssetInfosDic.emplace(cMaxFileCount);
    LoadAssetBundles();
    LoadPackages();
    // Comes last: a record added after it would be missing from the sorted list.
    SortNames();
    if (!sbLog.empty()) FWDebugUtil::Log("init assets message : {0}", sbLog);
    if (!sbError.empty()) FWDebugUtil::LogError("init assets error : {0}", sbError);
}

void Qom3ContextStruct::LoadAssetBundles() {
    std::vector<AssetBundleInfo> listed;
    for (const UpdateFile& file : ListUpdateFiles(".bytes"))
        listed.push_back({.fileUri = file.path, .name = file.name});
    for (const std::string& line : LoadConfigLines("ab_idx")) {
        const std::string name(TrimWhiteSpace(line));
        // An update bundle of the same name is already listed and so replaces the archive's; a
        // name repeated in the index is dropped likewise.
        if (Manager::CheckIgnoreBundle(name) || std::ranges::count(listed, name, &AssetBundleInfo::name) > 0) continue;
        listed.push_back({.fileUri = AssetBundleUri::InArchive(name), .name = name});
    }
    for (AssetBundleInfo& info : listed) LoadAssetBundle(std::move(info));
}

void Qom3ContextStruct::LoadAssetBundle(AssetBundleInfo info) {
    // The position that this bundle takes if it opens. A failed one is never pushed and uses up no
    // index, and the limit of 256 keeps the highest at 255, which fits mSourceData.
    const size_t index = Manager::mAssetBundleInfos.size();
    if (index < kMaxSources) info.bundle = Bundle::Open(info.fileUri);
    if (!info.bundle) {
        sbError += "\nfail ab : " + info.fileUri;
        return;
    }
    info.mAssetNames = info.bundle->AssetNames();
    for (size_t i = 0; i < info.mAssetNames.size(); ++i) {
        const std::string_view name = info.mAssetNames[i];
        const bool isData = StartsWithIgnoreCase(name, GxASSETS_QOM3PATH);
        // "Assets/Data/ui/shop.png" gets the key "ui/shop", while a name outside that folder stays
        // whole. Data files that differ only in their extension therefore share a key.
        const std::string_view key = isData ? WithoutExtension(name.substr(GxASSETS_QOM3PATH.size())) : name;
        Qom3AssetInfo* record = Manager::mPkgAssetInfosDic->TryAdd(key);
        if (!record) continue;
        record->mSourceType = SourceType::AssetBundle;
        record->mSourceData = static_cast<uint8_t>(index);
        // The position in mAssetNames, so that list must keep its order once records refer to it.
        record->mFileData = static_cast<int32_t>(i);
        record->Set(AssetState::InResources, isData);
    }
    sbLog += "\nload ab : " + info.fileUri;
    // Moves `info` away, so the log line above has to read fileUri first.
    Manager::mAssetBundleInfos.push_back(std::move(info));
}

void Qom3ContextStruct::LoadPackages() {
    PkgTools::PkgFunctions::initPkgSystem(AssetBundleUri::dataPath().c_str());
    for (const UpdateFile& file : ListUpdateFiles(".qom3")) {
        if (AddPackage(Manager::OpenPkg(file.path))) {
            sbLog += "\nload qom3 : " + file.path;
        } else {
            sbError += "fail qom3 : " + file.path;
        }
    }
    for (const std::string& line : LoadConfigLines("qom3_idx")) {
        if (AddPackage(Manager::OpenPkgInAssets(line))) {
            sbLog += "\nload inner qom3 : " + line + "@" + AssetBundleUri::dataPath();
        } else {
            sbError += "\nfail inner qom3 : " + line;
        }
    }
}

bool Qom3ContextStruct::AddPackage(std::optional<PackageInfo> package) {
    if (!package) return false;
    const size_t index = Manager::mPackageInfos.size();
    // A package beyond the limit enters no list, so it is closed here and reported by the caller
    // as failed.
    if (index >= kMaxSources) {
        package->Close();
        return false;
    }
    Manager::mPackageInfos.push_back(*package);
    Manager::LoadPkg(*Manager::mPkgAssetInfosDic, *package, static_cast<int>(index));
    return true;
}

void Qom3ContextStruct::SortNames() {
    AssetTable& table = *Manager::mPkgAssetInfosDic;
    if (table.Count() >= cMaxFileCount) {
        FWDebugUtil::LogError("cMaxFileCount overflow : {0} < {1}", cMaxFileCount, table.Count());
    }
    // These point into the table's own records and hold only while those stay in place. A binary
    // search of the list has to compare with AssetNameComparer too.
    std::vector<const Qom3AssetInfo*>& sorted = Manager::mResAssetInfos;
    sorted.reserve(table.Count());
    for (const Qom3AssetInfo& record : table.Records()) sorted.push_back(&record);
    std::ranges::sort(sorted, AssetNameComparer::Less(), &Qom3AssetInfo::name);
}

}  // namespace veldrane::Orlin
