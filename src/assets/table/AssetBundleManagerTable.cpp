// The manager's start and end, and its lookups in the asset table.
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUri.h"
#include "assets/AssetBundleWorker.h"
#include "assets/table/Qom3ContextStruct.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/scene/Bundle.h"

#include <algorithm>

namespace veldrane::Orlin {
namespace {

// `folder` is below `root`, and both end in a slash. Files come before subfolders.
void ListDisk(const std::string& root, const std::string& folder, std::vector<std::string>& names) {
    // A missing folder adds nothing, so asking for an unknown one is no error.
    if (!Files::FolderExists(root + folder)) return;
    const std::vector<FileEntry> entries = Files::List(root + folder);
    for (const FileEntry& entry : entries) {
        if (entry.isFolder || entry.name.ends_with(".meta")) continue;
        // The names are relative to `root`, as the table's are, and always have forward slashes.
        names.push_back(ReplaceAll(Qom3ContextStruct::WithoutExtension(folder + entry.name), "\\", "/"));
    }
    for (const FileEntry& entry : entries) {
        if (entry.isFolder) ListDisk(root, folder + entry.name + '/', names);
    }
}

void Unload(AssetBundleInfo& info) {
    // The pointer is cleared as the bundle is taken, so a second call for the same entry does
    // nothing.
    if (info.bundle) std::exchange(info.bundle, nullptr)->Unload(false);
}

}  // namespace

void AssetBundleManager::Init() {
    // The flag is set before the work starts, so a failed start is not repeated by the next call;
    // only Free makes another one possible.
    if (std::exchange(mForceInit1st, true)) return;
    try {
        FWDebugUtil::Log("[AssetBundleManager]init start");
        if (DoInit()) {
            FWDebugUtil::Log("[AssetBundleManager]init done");
        } else {
            FWDebugUtil::LogError("[AssetBundleManager]init failed");
        }
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("[AssetBundleManager]init error : {0}", ExceptionText(error));
    }
}

bool AssetBundleManager::DoInit() {
    const AssetBundleUri& uri = AssetBundleUri::Get();
    FWDebugUtil::Log("[AssetBundleUri] m_dir_update = {0}", uri.m_dir_update);
    // Init reports this as a failure. The table is not loaded, and lookups without a table give
    // null.
    if (!Application::isPlaying) return false;
    for (const std::string& folder : {uri.m_dir_update, uri.m_dir_vers, uri.m_dir_cache}) {
        if (folder.empty()) continue;
        // A data folder that cannot be written to has none of them, and the archive serves alone.
        try {
            AssetBundleUri::VerifyDir(folder);
        } catch (const ClientException& error) {
            // Only a ClientException is passed over, and the loop goes on to the next folder.
            // Other exceptions end the start and are logged by Init.
            FWDebugUtil::LogWarning("[AssetBundleManager]init : {0}", error.what());
        }
    }
    Bundle::SetOutsideResolver(&ResolveNamedAsset);
    Qom3ContextStruct().Load();
    return true;
}

void AssetBundleManager::Free() {
    // Does nothing unless Init ran since the last Free. A start that failed halfway is cleaned up
    // too, because the flag was already set.
    if (!std::exchange(mForceInit1st, false)) return;
    try {
        FWDebugUtil::Log("[PkgBundleMgr]free start");
        DoFree();
        FWDebugUtil::Log("[PkgBundleMgr]free done");
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("[PkgBundleMgr]free error, {0}", ExceptionText(error));
    }
}

void AssetBundleManager::DoFree() {
    // First, because requests point at records and the loader threads read the packages.
    AssetBundleWorker::Reset();
    mForceSync = false;
    mForceSyncCount = 0;

    Bundle::SetOutsideResolver(nullptr);
    // This list holds pointers to records, so it is emptied before the table goes. Pointers
    // obtained from FindAssetInfo or GetAssetInfo end with the table as well.
    mResAssetInfos.clear();
    mPkgAssetInfosDic.reset();
    for (PackageInfo& package : mPackageInfos) package.Close();
    mPackageInfos.clear();
    for (AssetBundleInfo& info : mAssetBundleInfos) Unload(info);
    mAssetBundleInfos.clear();
    // Comes after each package was closed and each bundle unloaded, so that the library's packages
    // go last.
    PkgTools::PkgFunctions::releaseAllPkg();
    ClearCacheValue();
}

// Blanks only the path of the update folder; records, packages and bundles stay until Free. DoInit
// skips an empty path.
void AssetBundleManager::Clear() { AssetBundleUri::Get().m_dir_update.clear(); }

Qom3AssetInfo* AssetBundleManager::FindAssetInfo(std::string_view name) {
    return mPkgAssetInfosDic ? mPkgAssetInfosDic->Find(name) : nullptr;
}

// An unknown name gets a new record with the default source, Resources, and load type None. Null
// is left for the time when there is no table.
Qom3AssetInfo* AssetBundleManager::GetAssetInfo(std::string_view file) {
    if (!mPkgAssetInfosDic) return nullptr;
    Qom3AssetInfo* record = mPkgAssetInfosDic->Find(file);
    // TryAdd refuses only a taken name, and Find has just missed under the same case rule, so this
    // gives a record.
    return record ? record : mPkgAssetInfosDic->TryAdd(file);
}

// Tells whether the name has a record, which includes one that GetAssetInfo added. It loads
// nothing.
bool AssetBundleManager::Exists(std::string_view file) { return !file.empty() && FindAssetInfo(file); }

std::vector<std::string> AssetBundleManager::GetFiles(std::string_view dir) {
    if (dir.empty()) return {};
    // The closing slash keeps neighbours out: "ui" becomes "ui/", which does not match "ui2/c".
    const std::string prefix = std::string(dir) + (dir.ends_with('/') ? "" : "/");
    std::vector<std::string> names;
    // Without a list of records the names come from the data folder on disk, subfolders included.
    if (mResAssetInfos.empty()) {
        ListDisk(AssetBundleUri::dataPath() + "/Data/", prefix, names);
        return names;
    }
    // Needs mResAssetInfos sorted by AssetNameComparer, which puts names with a common prefix side
    // by side. With "Snd/a", "UI/a", "ui/b", "ui2/c" and the prefix "ui/", the search lands on
    // "UI/a", and the loop takes two names and stops at "ui2/c".
    auto record = std::ranges::lower_bound(mResAssetInfos, prefix, AssetNameComparer::Less(), &Qom3AssetInfo::name);
    for (; record != mResAssetInfos.end() && AssetNameComparer::StartsWith((*record)->name, prefix); ++record) {
        names.push_back((*record)->name);
    }
    return names;
}

void AssetBundleManager::ValidateAssetInfos() {
    if (!mPkgAssetInfosDic) return;
    // Drops references to objects that are gone; living ones and the records themselves stay.
    for (Qom3AssetInfo& record : mPkgAssetInfosDic->Records()) record.validate();
}

void AssetBundleManager::UnloadAssetBundle(std::string_view bundleName) {
    for (AssetBundleInfo& info : mAssetBundleInfos) {
        // Bundle names must match in case, unlike asset names. The entry stays in the list without
        // its bundle, so the positions of the others do not shift.
        if (info.name == bundleName) Unload(info);
    }
}

bool AssetBundleManager::CheckIgnoreBundle(std::string_view name) {
    return EqualsIgnoreCase(name, updateGameBundleName) || EqualsIgnoreCase(name, updateGCloudBundleName);
}

// Each pair is joined once and kept, as nothing removes entries from the map. Both searches take
// views, so a known pair costs no new string.
const std::string& AssetBundleManager::CacheConcat(std::string_view prefix, std::string_view file) {
    static StringMap<StringMap<std::string>> cacheConcatTexts2;
    auto files = cacheConcatTexts2.find(prefix);
    if (files == cacheConcatTexts2.end()) files = cacheConcatTexts2.try_emplace(std::string(prefix)).first;
    auto joined = files->second.find(file);
    if (joined == files->second.end()) joined = files->second.emplace(file, std::string(prefix).append(file)).first;
    return joined->second;
}

}  // namespace veldrane::Orlin
