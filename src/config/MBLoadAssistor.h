// Loads every table of the index at start-up, over several frames, into records, into the Lua global `_PreloadMB`, or
// both. Files load in the background a window of tables ahead; a table that fails is logged and skipped.
#pragma once

#include "platform/scene/Routine.h"

#include <vector>

namespace veldrane::Orlin {

class MBLoadAssistor {
public:
    // Only the first call does anything. It needs the Lua state, and AppRoot's component to run on.
    static void Init();
    // True unless a load is running. Asking during a load makes it hurry, at the cost of smooth frames.
    static bool LoadCheck();

private:
    struct TableInfo;
    class LuaTables;

    MBLoadAssistor();
    ~MBLoadAssistor();

    static Routine LoadAll();
    Routine LoadFiles(LuaTables luaTables);
    bool ReadIndex();
    void VerifyPost();

    // It lives in the load routine, so it is gone however that ends.
    static inline MBLoadAssistor* mInstance = nullptr;

    std::vector<TableInfo> mTableInfos;
    size_t mLoadIndex = 0;
    size_t mPostIndex = 0;
    bool mIsWaiting = false;
};

}  // namespace veldrane::Orlin
