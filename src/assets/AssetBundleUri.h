// Where the client keeps its files, and the names and versions of this build.
#pragma once

#include "platform/core/Hook.h"

#include <string>
#include <string_view>

namespace veldrane::Orlin {

class AssetBundleUri {
public:
    static constexpr std::string_view m_app_platform = "Android";
    static constexpr std::string_view m_app_sign = "Pro";
    static constexpr std::string_view m_app_maker = "Noname";
    static constexpr std::string_view kClientVersionKey = "r15ktClientVer";

    // The folders, worked out on first use. Each ends in a slash.
    static AssetBundleUri& Get();
    std::string m_dir_root;
    // Empty after AssetBundleManager::Clear.
    std::string m_dir_update;
    std::string m_dir_vers;
    std::string m_dir_res;
    std::string m_dir_cache;
    std::string m_dir_cfg;
    // Whether the replacement folder was there at first use.
    bool mIsExistsRes = false;

    // The application archive.
    static const std::string& dataPath() { return Get().mAppDataPath; }
    static const std::string& persistentDataPath() { return Get().mPersistentDataPath; }
    // A file inside the archive, as Bundle::Open takes it.
    static std::string InArchive(std::string_view name);

    // The stored client version. The first time it is the application's, with the third of four parts raised by one.
    static std::string currentVersion();
    static const std::string& appVersion();

    // Both make the folder, with its parents, and throw when they cannot.
    static bool VerifyDir(const std::string& dir);
    static bool VerifyFileDir(const std::string& file);

    static void SaveImg2Gallery(const std::string& file);
    // Calls a method of the phone's activity.
    static inline Hook<void(std::string_view method, const std::string& argument)> callActivity{
        "AssetBundleUri::callActivity"};

    // Has loads and instantiations log how long they took.
    static inline bool mIsWarnEnable = false;

private:
    AssetBundleUri();

    std::string mAppDataPath;
    std::string mPersistentDataPath;
};

}  // namespace veldrane::Orlin
