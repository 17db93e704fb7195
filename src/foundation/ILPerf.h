// A profiler for numbered functions. A function marks its entry and its exit, and each tick the manager can list what
// was called, how often and for how long. Times are TinyPerf's ticks.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace veldrane::Orlin {

// One function's record. Its numbers are those of the last tick in which the function ran.
struct ILPerf {
    static constexpr int ILPerfMaxCount = 262144;
    static inline int64_t Tick = 1;

    // Marks an entry. Null when there is no manager or the number is too large; throws for a negative one.
    static std::shared_ptr<ILPerf> GetILPerfNoneSymbol(int idx);
    // Marks the exit. Null is fine.
    static void PostMark(const std::shared_ptr<ILPerf>& record);
    // Forgets the calls that are under way.
    void Clear() { level = 0; }

    std::string name;
    int64_t tick = 0;
    int count = 0;
    // How deeply the function has called itself.
    int level = 0;
    int maxLevel = 0;
    int64_t startTime = 0;
    // Of the last outermost call, and of all of them.
    int64_t currentTime = 0;
    int64_t totalTime = 0;
};

class ILPerfMgr {
public:
    // Replaces the manager that there may be.
    static ILPerfMgr& Create();
    static void OnRelease() { mInstance.reset(); }

    // Starts the next tick.
    void OnUpdate();
    // Appends a line for each function of this tick that has not been listed yet: name, share of `tickDelta`, calls,
    // deepest level, last time and total time.
    void OnDump(std::string& text, int64_t tickDelta);

private:
    friend ILPerf;

    static inline std::unique_ptr<ILPerfMgr> mInstance;

    std::mutex mLock;
    std::vector<std::shared_ptr<ILPerf>> mRecords{ILPerf::ILPerfMaxCount};
    std::vector<const ILPerf*> mCalled;
};

}  // namespace veldrane::Orlin
