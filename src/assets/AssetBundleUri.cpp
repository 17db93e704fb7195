/*
 * Works out the client's folders once, on the first Get, and keeps the client version in the
 * preferences. The folder paths are built from Application's values, so those must be set before
 * that first call.
 */
#include "assets/AssetBundleUri.h"

#include "foundation/FWDebugUtil.h"
#include "platform/core/Application.h"
#include "platform/core/ClientSettings.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/device/Preferences.h"

namespace veldrane::Orlin {
namespace {

std::string WithSlash(const std::string& folder) { return folder.ends_with('/') ? folder : folder + '/'; }

// Other programs can write to shared storage, so only a developer's setting makes the client look there.
std::string UpdateFolder(const std::string& root) {
    // An empty setting turns into "/r4kt/" here, which is why the test for empty comes before the
    // look at the disk.
    const std::string& sharedRoot = ClientSettings::Get().sharedStorageRoot;
    const std::string shared = WithSlash(sharedRoot) + "r4kt/";
    return !sharedRoot.empty() && Files::FolderExists(shared) ? shared : root + "update/";
}

std::string FirstClientVersion(const std::string& appVersion) {
    const std::vector<std::string_view> parts = Split(appVersion, '.');
    const std::optional<int> third = parts.size() == 4 ? ParseNumber<int>(parts[2]) : std::nullopt;
    if (!third) return appVersion;
    return Format("{0}.{1}.{2}.{3}", parts[0], parts[1], int64_t{*third} + 1, parts[3]);
}

}  // namespace

// Members are initialized in the order of the header, so m_dir_root has to stay declared before
// the folders built on it, and m_dir_res before mIsExistsRes.
AssetBundleUri::AssetBundleUri()
    : m_dir_root(WithSlash(Application::persistentDataPath)),
      m_dir_update(UpdateFolder(m_dir_root)),
      m_dir_vers(m_dir_root + "vers/"),
      m_dir_res(m_dir_root + "res/"),
      m_dir_cache(m_dir_root + "CACHE/"),
      m_dir_cfg(m_dir_root + "cfg/"),
      mIsExistsRes(Files::FolderExists(m_dir_res)),
      mAppDataPath(Application::ArchivePath()),
      mPersistentDataPath(Application::persistentDataPath) {}

AssetBundleUri& AssetBundleUri::Get() {
    static AssetBundleUri uri;
    return uri;
}

std::string AssetBundleUri::InArchive(std::string_view name) { return (dataPath() + "!assets/").append(name); }

// The first result is stored at once, so a later change of the application's version does not
// alter it. An empty stored value counts as none.
std::string AssetBundleUri::currentVersion() {
    std::string version = Preferences::GetString(kClientVersionKey);
    if (!version.empty()) return version;
    version = FirstClientVersion(appVersion());
    Preferences::SetString(kClientVersionKey, version);
    FWDebugUtil::Log("初始化版本号, {0}", version);
    return version;
}

const std::string& AssetBundleUri::appVersion() { return Application::version; }

bool AssetBundleUri::VerifyDir(const std::string& dir) {
    Files::MakeFolder(dir);
    return true;
}

// For "a/b/c.txt" this makes "a/b/". A bare file name has no folder to make.
bool AssetBundleUri::VerifyFileDir(const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos || VerifyDir(file.substr(0, slash + 1));
}

void AssetBundleUri::SaveImg2Gallery(const std::string& file) {
    if (callActivity) callActivity("save_into_gallery", file);
}

}  // namespace veldrane::Orlin
