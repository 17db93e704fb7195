// The addon watcher: runs an addon's files again when their replacements under res/ change on disk. The host makes
// the one instance; it does nothing unless a developer's tool ticks it.
#pragma once

#include "luahost/addons/LuaToAddon.h"

#include <memory>

namespace veldrane {

class LuaToLoadAddon {
public:
    // A second call keeps the first instance.
    static void Init();
    // Once a frame.
    static void Tick();
    // Takes in the addons that are new in the manifest, then runs every loaded one again.
    static void LoadManual();

private:
    using TimePoint = std::chrono::system_clock::time_point;

    LuaToLoadAddon();
    void Scan();
    void Reload(bool onlyModified) const;

    static inline LuaToLoadAddon* mInstance = nullptr;

    std::vector<std::shared_ptr<LuaAddon>> mContents;
    size_t mScanStep = 0;
    size_t mWindow = 0;
    int mLastCheckTick = 0;
    std::optional<TimePoint> mChangeNoted;
};

}  // namespace veldrane
