// The version config, which is read before anything else of the game: the client's routes, the updater's texts and
// script. It also empties the update folder on the first run of a new application version.
#pragma once

#include "assets/package/PackageInfo.h"
#include "assets/table/AssetTable.h"
#include "config/MBLocalization.h"
#include "platform/scene/Routine.h"

#include <memory>

namespace veldrane {

class GameAppVers {
public:
    static constexpr std::string_view mPrefsBaseRes = "r15ktBaseRes";
    static constexpr std::string_view mPrefsAppVer = "r15ktAppVer";
    static const std::string_view mPrefsClientVer;

    // The zone of the updater's texts.
    static inline std::string mVersl10nName = "en_us";

    // False, with the reason logged, when the client cannot start.
    static bool LoadConfig();
    // The route map of this build's app sign; null until LoadConfig has succeeded.
    static Json* mRouteCfg() { return mRoutes; }
    // A route as text. None when there is no such route, or it is null.
    static std::optional<std::string> Route(std::string_view name);
    // The id itself when it is unknown.
    static std::string GetLocaleText(std::string_view id);

    static void PreloadUpdateBundle();
    static void StartUpdate();
    // Winds the game down for a second run of the updater.
    static Routine UnloadAll();

    static void CheckFirstRun();
    static void CheckVerifyVersDir();
    static bool deleteUpdateFiles(bool deleteVerDir);

    // Probes the config's ping targets and points the relative routes at the fastest one. False without a config or a
    // target that answered.
    static bool PingByUDPAddr();
    // 2 when `a` is the later version, -1 when `b` is, and 0 for the same. More parts count as later.
    static int checkVersionCompare(std::string_view a, std::string_view b);
    static bool CheckNeedDownloadBase();
    static void SetFinishedDownloadBase();

private:
    using Packages = std::vector<Orlin::PackageInfo>;

    // Gives the text of the client config.
    static std::optional<std::string> LoadConfigPkg();
    static std::optional<std::string> LoadText(std::string_view name, const Orlin::AssetTable& entries,
                                               const Packages& packages);
    static void ClosePkg(Orlin::PackageInfo& package) { package.Close(); }

    static inline std::shared_ptr<Json> mAllCfg;
    static inline const Json* mPingCfg = nullptr;
    static inline Json* mRoutes = nullptr;
    static inline MBLocalization::TextArray mVersTexts;
};

}  // namespace veldrane
