// What the puzzle keeps for the whole run: the loaded level package, and the player's stocks and level number as the
// scripts pushed them last. It is also the Lua library "BubbleGlobal".
#pragma once

#include "puzzle/level/BubbleData.h"

#include <future>

struct lua_State;

namespace veldrane {

class BubbleGlobal {
public:
    static constexpr std::string_view libName = "BubbleGlobal";
    static constexpr std::string_view kPackageFolder = "bubble-package/";

    // The level that brings each booster in. There it is free and unlimited.
    static constexpr int unlockRainbowItem = 17;
    static constexpr int unlockBombItem = 27;
    static constexpr int unlockRocketItem = 37;

    static inline BubbleData::PACKAGE mPackage;
    static inline std::string mPackageName = "NOVICE";
    static inline std::string m_dir_package{kPackageFolder};

    static inline int BombItemCount = 0;
    static inline int RocketItemCount = 0;
    static inline int RainbowItemCount = 0;
    static inline int SilverKeyCount = 0;
    // From 1. Loading a level does not set it.
    static inline int LevelIndex = 1;

    static void Register(lua_State* L);

    static void PreparePackage();
    // The asset that holds a package, such as "bubble-package/novice_package".
    static std::string PackageAssetName(std::string_view packageName);
    static bool IsValidPackage(std::string_view packageName);
    // A missing package loads as an empty one. A malformed one throws, and the loaded package stays.
    static void LoadPackage(std::string_view packageName);
    // Reads the package's text now and parses it on a thread of its own, for the next LoadPackage of that name, which
    // then only waits for what is left of the parse: a screen that will load a package asks for it as its load begins.
    // Nothing happens when that package is loaded with levels already, or is being parsed.
    static void PreloadPackage(std::string_view packageName);
    // Replaces the package's levels and numbers them.
    static void SetLevels(std::vector<BubbleData::LEVEL> levels);
    static const std::vector<BubbleData::LEVEL>& GetLevels() { return mPackage.levels; }
    // By a number from 1. An empty package accepts 0.
    static bool IsValidLevel(int number);

private:
    struct PendingPackage {
        std::string name;
        std::future<std::vector<BubbleData::LEVEL>> levels;
    };
    static inline std::optional<PendingPackage> mPending;
};

}  // namespace veldrane
