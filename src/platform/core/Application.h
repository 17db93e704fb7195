// Facts and switches of the running program. main() fills in the paths before the start scene is made.
#pragma once

#include <string>

namespace veldrane {

enum class LoadingPriority { Low, BelowNormal, Normal, High };

struct Application {
    static constexpr int kUnlimitedFrameRate = -1;

    // The writable folder of saves, settings and updates, without a final slash.
    static inline std::string persistentDataPath;
    // The program's own file. The application archive lies in the same folder.
    static inline std::string dataPath;
    static inline std::string version = "1.0.0.0";

    static inline int targetFrameRate = 60;
    static inline int vSyncCount = 1;
    static inline bool runInBackground = false;
    static inline bool screenNeverSleeps = false;
    static inline LoadingPriority backgroundLoadingPriority = LoadingPriority::Normal;

    static constexpr bool isPlaying = true;
    // A developer's machine as opposed to a phone.
    static inline bool isDevelopmentHost = true;
    // Set it to leave the main loop after this frame.
    static inline bool quitRequested = false;
    // Set before the quit callbacks and the teardown of the scene.
    static inline bool isExiting = false;

    static std::string ArchivePath();
};

}  // namespace veldrane
