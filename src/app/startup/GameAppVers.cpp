/*
 * Reads the version package from the update folder and the archive, and keeps the client config,
 * this build's routes and the updater's texts in static state. LoadConfig fills that state; route
 * lookups, locale texts and the ping step work from it, so it comes first. The other part looks
 * after the update folder, which is emptied when the stored application version differs from the
 * running one, and winds the game down before another update.
 */
#include "app/startup/GameAppVers.h"

#include "app/device/qv_gameware.h"
#include "app/net/HTTPWrapMgr.h"
#include "app/scenes/SceneLoad.h"
#include "app/updater/GameUpdater.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUri.h"
#include "assets/table/UpdateFiles.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "luahost/ticks/GlobalTimer.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/device/Preferences.h"
#include "platform/scene/Bundle.h"

#include <nlohmann/json.hpp>

namespace veldrane {
namespace {

using Orlin::AssetBundleManager;
using Orlin::AssetBundleUri;
using Orlin::PkgTools::PkgFunctions;

constexpr const char* kVersionPackage = "vers-config.qom3";
constexpr size_t kBasePackageCount = 4;
constexpr int kPingTimeoutMs = 3000;
constexpr int kPingFailed = -1;

std::string ZoneOfSystemLanguage() {
    switch (GameUpdater::IsCN()) {
        case GameUpdater::kChinese: return "zh_cn";
        case GameUpdater::kJapanese: return "ja_jp";
        default: return "en_us";
    }
}

// The update folder's copy first, so that its entries win.
std::vector<Orlin::PackageInfo> OpenVersionPackages() {
    std::vector<Orlin::PackageInfo> packages;
    const std::string& updateFolder = AssetBundleUri::Get().m_dir_update;
    const std::string update = updateFolder + kVersionPackage;
    // The update folder's copy counts only if it passes verification. When that or the opening
    // fails, the archive's copy stands alone; with neither, the list is empty and LoadConfig fails
    // for want of a client config.
    if (const auto verified = updateFolder.empty() ? std::nullopt : Orlin::VerifiedUpdateFile(update)) {
        if (auto package = AssetBundleManager::OpenPkg(*verified)) {
            packages.push_back(std::move(*package));
        } else {
            FWDebugUtil::LogError("[GameAppVers]cannot open {0}, using the archive's copy", update);
        }
    }
    if (auto package = AssetBundleManager::OpenPkgInAssets(kVersionPackage)) packages.push_back(std::move(*package));
    return packages;
}

enum class OnFailure { Throw, LogAndGoOn };

// Goes through the folder's own files and leaves subfolders alone. With Throw the first failed
// delete ends the loop; with LogAndGoOn it is logged and the rest are still tried.
void DeleteFiles(const std::string& folder, std::string_view ending, OnFailure onFailure) {
    // An unset folder must not be taken for the working directory.
    if (folder.empty()) return;
    for (const FileEntry& file : Files::List(folder)) {
        if (file.isFolder || !file.name.ends_with(ending)) continue;
        FWDebugUtil::LogNote("[GameAppVers]delete file path, {0}", folder + file.name);
        try {
            Files::Delete(folder + file.name);
        } catch (const ClientException& error) {
            if (onFailure == OnFailure::Throw) throw;
            FWDebugUtil::LogError("[GameAppVers] delete file error, {0}", folder + file.name);
            FWDebugUtil::Exception(error);
        }
    }
}

}  // namespace

const std::string_view GameAppVers::mPrefsClientVer = AssetBundleUri::kClientVersionKey;

bool GameAppVers::LoadConfig() {
    // Chosen before the package is read, because LoadConfigPkg picks the text table by this zone.
    mVersl10nName = ZoneOfSystemLanguage();
    const std::optional<std::string> text = LoadConfigPkg();
    if (!text) {
        FWDebugUtil::LogError("load update config failed.");
        return false;
    }

    // It points into the document that mAllCfg holds, so it is cleared before that document is
    // replaced. A load that fails then leaves null and not a dangling pointer.
    mRoutes = nullptr;
    try {
        mAllCfg = std::make_shared<Json>(ParseJson(*text));
    } catch (const ClientException&) {
        mAllCfg.reset();
    }
    if (!mAllCfg || mAllCfg->is_null()) {
        FWDebugUtil::LogError("包内clicfg.txt解析json失败 !!!");
        return false;
    }

    const auto routes = mAllCfg->find(AssetBundleUri::m_app_sign == "Noname" ? "Dev" : AssetBundleUri::m_app_sign);
    if (routes == mAllCfg->end() || routes->is_null()) {
        FWDebugUtil::LogError("RouteCfg == null   SignName:{0}", AssetBundleUri::m_app_sign);
        return false;
    }
    // A pointer and not a copy: PingByUDPAddr rewrites the routes in place, and Route must see the
    // result.
    mRoutes = &*routes;
    return true;
}

std::optional<std::string> GameAppVers::LoadConfigPkg() {
    PkgFunctions::initPkgSystem(Application::ArchivePath().c_str());
    Packages packages = OpenVersionPackages();
    // Runs on every way out, an exception included. The texts read below are strings of their own
    // and outlive the packages.
    const ScopeExit close([&packages] {
        std::ranges::for_each(packages, ClosePkg);
        PkgFunctions::releaseAllPkg();
    });

    Orlin::AssetTable entries;
    // The index is what LoadText later finds in mSourceData to pick the package of an entry. With
    // an update copy, 0 is that copy and 1 the archive's; without one, 0 is the archive's. The
    // order of the list must not change after this.
    for (int i = 0; i < std::ssize(packages); ++i) AssetBundleManager::LoadPkg(entries, At(packages, i), i);
    const auto textOf = [&](std::string_view name) { return LoadText(name, entries, packages).value_or(""); };

    // Replaced only when there is text to put in its place. The update bundle may later set its
    // own script over this one.
    if (std::string script = textOf("update/updateScript"); !script.empty())
        GameUpdater::scriptFile = std::move(script);
    mVersTexts = MBLocalization::LoadTextArray(
        textOf("update/l10n/en_us/text/update"),
        mVersl10nName == "en_us" ? "" : textOf("update/l10n/" + mVersl10nName + "/text/update"));
    return LoadText("update/clicfg", entries, packages);
}

std::optional<std::string> GameAppVers::LoadText(std::string_view name, const Orlin::AssetTable& entries,
                                                 const Packages& packages) {
    const Orlin::Qom3AssetInfo* entry = entries.Find(name);
    return entry ? At(packages, entry->mSourceData).Read(entry->mFileData).bytes() : std::nullopt;
}

std::optional<std::string> GameAppVers::Route(std::string_view name) {
    if (!mRoutes) return std::nullopt;
    const auto route = mRoutes->find(name);
    if (route == mRoutes->end() || route->is_null()) return std::nullopt;
    return JsonValueText(*route);
}

std::string GameAppVers::GetLocaleText(std::string_view id) {
    return MBLocalization::Find(&mVersTexts, id).value_or(std::string(id));
}

void GameAppVers::PreloadUpdateBundle() {
    if (LoadConfig()) GameUpdater::PreloadUpdateBundle();
}

void GameAppVers::StartUpdate() {
    CheckFirstRun();
    GameUpdater::Init();
}

Routine GameAppVers::UnloadAll() {
    // While this is false the root component's fixed step collects nothing, and the updater starts
    // a new load at its end instead of just removing its screen.
    GameGlobal::IsAppStarted = false;
    GameMod::GlobalTimer::Unload();
    co_yield kNextFrame;

    if (SceneLoad::HasScene()) {
        FWDebugUtil::LogNote("VarnokUpdater.UnloadAll: waiting for Unload Scene");
        // Waits until the scene is gone, so that the assets it held can count as unused in the
        // unload further down.
        co_yield SceneLoad::UnloadRoutine();
    }
    try {
        // A failure is logged and goes no further, as the unused assets must still be unloaded.
        Orlin::HTTPWrapMgr::Destroy();
    } catch (const ClientException& error) {
        FWDebugUtil::Exception(error);
    }
    co_yield AssetBundleManager::WaitForUnloadUnusedAssets();
    co_yield kNextFrame;
}

void GameAppVers::CheckFirstRun() {
    FWDebugUtil::LogNote("[GameAppVers]checkFirstRun");
    // The same version only makes sure that the folders exist. With "1.2" stored and "1.3"
    // running, the files and both keys go and "1.3" is stored. If the deletion fails, "1.2" stays,
    // and the next start tries again.
    if (Preferences::GetString(mPrefsAppVer) == AssetBundleUri::appVersion()) return CheckVerifyVersDir();

    FWDebugUtil::LogNote("[GameAppVers]checkFirstRun Delete All Files");
    if (!deleteUpdateFiles(true)) return;
    Preferences::DeleteKey(mPrefsClientVer);
    Preferences::DeleteKey(mPrefsBaseRes);
    // Last, so that a run that is cut short does all of it again.
    Preferences::SetString(mPrefsAppVer, AssetBundleUri::appVersion());
}

void GameAppVers::CheckVerifyVersDir() {
    for (const std::string& folder : {AssetBundleUri::Get().m_dir_update, AssetBundleUri::Get().m_dir_vers}) {
        if (!folder.empty()) Files::MakeFolder(folder);
    }
}

bool GameAppVers::deleteUpdateFiles(bool deleteVerDir) {
    const AssetBundleUri& folders = AssetBundleUri::Get();
    try {
        CheckVerifyVersDir();
        // These two passes are strict: a package or asset file that cannot be deleted makes the
        // whole call fail. The pass after them logs its failures and carries on.
        DeleteFiles(folders.m_dir_update, ".bytes", OnFailure::Throw);
        DeleteFiles(folders.m_dir_update, ".qom3", OnFailure::Throw);
        DeleteFiles(folders.m_dir_update, "", OnFailure::LogAndGoOn);
        if (deleteVerDir) DeleteFiles(folders.m_dir_vers, "", OnFailure::Throw);
        return true;
    } catch (const ClientException& error) {
        FWDebugUtil::LogError("[GameAppVers]delete file error！！！");
        FWDebugUtil::Exception(error);
        return false;
    }
}

bool GameAppVers::PingByUDPAddr() {
    if (!mAllCfg) return false;
    const auto ping = mAllCfg->find("Ping");
    mPingCfg = ping == mAllCfg->end() ? nullptr : &*ping;
    if (!mPingCfg || !mPingCfg->is_object()) return false;

    std::optional<std::pair<std::string, int>> fastest;
    // Targets are probed one after another, so with a 3000 ms timeout three silent ones can hold
    // the caller for about 9 seconds. On a tie the earlier one stays: answers of 40, 25 and 25
    // pick the second.
    for (const auto& [name, value] : mPingCfg->items()) {
        const std::string target = JsonValueText(value);
        int milliseconds = kPingFailed;
        try {
            milliseconds = qv_gameware::MyPingByUDP(target, kPingTimeoutMs);
        } catch (const ClientException&) {
            milliseconds = kPingFailed;
        }
        // No answer takes no time: 0 is taken for a failure too.
        if (milliseconds > 0 && (!fastest || milliseconds < fastest->second)) fastest.emplace(target, milliseconds);
    }
    if (!fastest) return false;

    // Drops the port: "host:9000" gives "host". Without a colon, find gives npos and the whole
    // text is kept.
    GameGlobal::OptIP = fastest->first.substr(0, fastest->first.find(':'));
    if (mRoutes && mRoutes->is_object()) {
        for (Json& route : *mRoutes) {
            if (!route.is_string()) continue;
            const std::string path = route.get<std::string>();
            // A relative route needs its own leading slash, as none is put in: "/list" becomes the
            // scheme, the host and "/list". Once rewritten it counts as absolute, and a later call
            // leaves it as it is.
            if (!StartsWithIgnoreCase(path, "http://") && !StartsWithIgnoreCase(path, "https://"))
                route = fmt::format("http://{}{}", GameGlobal::OptIP, path);
        }
    }
    return true;
}

int GameAppVers::checkVersionCompare(std::string_view a, std::string_view b) {
    const auto keyOf = [](std::string_view version) {
        std::vector<int> parts;
        for (const std::string_view part : Split(version, '.')) parts.push_back(ParseNumber<int>(part).value_or(0));
        // The number of parts is compared first, then the parts from the left as numbers. "1.10"
        // beats "1.9", which a text comparison would get wrong, and "1.0.1" beats "2.0" because it
        // has three parts. A part that is not a number counts as 0.
        return std::pair(parts.size(), parts);
    };
    const auto order = keyOf(a) <=> keyOf(b);
    return order > 0 ? 2 : order < 0 ? -1 : 0;
}

bool GameAppVers::CheckNeedDownloadBase() {
    // Any stored value means that the base is there. SetFinishedDownloadBase writes it, and
    // CheckFirstRun deletes it for a new application version.
    if (!Preferences::GetString(mPrefsBaseRes).empty()) return false;
    FWDebugUtil::LogNote("[GameUpdater]CheckNeedDownloadBase");
    const auto index = Resources::Load<TextAsset>("qom3_idx");
    // An index of three lines asks for the download, one of four does not. A missing index asks
    // for none.
    return index && Split(index->Text(), '\n').size() < kBasePackageCount;
}

void GameAppVers::SetFinishedDownloadBase() { Preferences::SetString(mPrefsBaseRes, "Okay"); }

}  // namespace veldrane
