// The state of the client's tables across loads, and their reload for the debug tool.
#pragma once

#include <vector>

namespace veldrane::Orlin {

class MBLoader {
public:
    // The start-up load has begun.
    static inline bool mIsForceDoLoaded = false;
    // Loads merge into the records that are there.
    static inline bool mIsForceDoReload = false;

    // Reads every client table of the index again, at once. It does not call PostLoad.
    static void LoadAll();
    // Ends the start-up load: later loads merge, and the hooks run.
    static void PostLoad();

private:
    friend struct PostLoadHook;
    static std::vector<void (*)()>& Hooks();
};

// Has PostLoad call a function of a higher layer: `const PostLoadHook kReadDefines(&GameDefine::OnGameStart);`.
struct PostLoadHook {
    explicit PostLoadHook(void (*hook)()) { MBLoader::Hooks().push_back(hook); }
};

}  // namespace veldrane::Orlin
