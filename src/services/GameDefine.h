// The config table `define` by id, and the few of its values that are kept at hand. A missing row, or a value that
// does not parse, gives 0 or nothing and is no error.
#pragma once

#include <string_view>
#include <vector>

namespace veldrane {

class GameDefine {
public:
    // Ids that are read each time they are needed, so that they follow a reload of the table.
    static constexpr int kShotsLeftWarning = 521;
    static constexpr int kMaxSilverKeys = 522;

    // All 0 until the tables have loaded. Scripts may overwrite them afterwards.
    static inline int CoinsInit = 0;
    static inline int CoinsDaily = 0;
    static inline int CoinsAds = 0;
    static inline int dragForce = 0;
    static inline int LuckySpin = 0;
    // Milliseconds between two radish awards.
    static inline int radishSpin = 0;
    // The damage of one hit on a creature.
    static inline int attackSpin = 0;

    // The table loader calls it when it has finished.
    static void OnGameStart();

    static int GetInt(int nId);
    static float GetFloat(int nId);
    static std::string_view GetString(int nId);
    // The value split at every '*'.
    static std::vector<int> GetIntArray(int nId);
    static std::vector<float> GetFloatArray(int nId);
    static std::vector<std::string_view> GetStringArray(int nId);

    static bool StringCompare(std::string_view a, std::string_view b) { return a == b; }
};

}  // namespace veldrane
