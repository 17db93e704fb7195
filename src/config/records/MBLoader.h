// The state of the client's tables across loads, and their reload for the debug tool.
#pragma once

#include "platform/core/Hook.h"

namespace veldrane::Orlin {

class MBLoader {
public:
    // The start-up load has begun.
    static inline bool mIsForceDoLoaded = false;
    // Loads merge into the records that are there.
    static inline bool mIsForceDoReload = false;

    // Reads every client table of the index again, at once. It does not call PostLoad.
    static void LoadAll();
    // Ends the start-up load: later loads merge, and `onStartUpLoaded` runs.
    static void PostLoad();

    // Reads what a higher layer takes from the tables once they are loaded.
    static inline Hook<void()> onStartUpLoaded{"Orlin::MBLoader::onStartUpLoaded"};
};

}  // namespace veldrane::Orlin
