// Reads scene indexes: which templates a scene is made of.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldrane {

class SceneDataTool {
public:
    struct CFGINFO_T {
        std::vector<std::string> GUI;
        std::vector<std::string> GameNode;
    };

    // A key that an index lacks keeps what the previous index gave it.
    static inline CFGINFO_T mInfo;
    // Of the scene that was asked for last.
    static inline std::string mScenePath;
    static inline std::string mNameId;

    // False, and nothing changes, for an index that is missing, empty or bad.
    static bool LoadCFG(std::string_view file);
};

}  // namespace veldrane
