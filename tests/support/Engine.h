// What most tests need of the engine: frames, objects from a template's text, and the lines that it logs.
#pragma once

#include "platform/core/EngineLog.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

#include <gmock/gmock.h>

namespace veldrane::test {

void RunFrames(int count = 1);
// As many frames of 1/60 s as cover that time.
void RunSeconds(float seconds);

GameObject& Spawn(std::string_view templateJson, const AssetResolver& resolve = {});

// Collects the engine log's warnings and errors for as long as it lives.
class EngineLogCapture {
public:
    EngineLogCapture();
    EngineLogCapture(const EngineLogCapture&) = delete;
    ~EngineLogCapture();

    // The lines since the last call.
    std::vector<std::string> Take();

private:
    std::vector<std::string> mLines;
    int mSubscription;
};

// How often this thread has called operator new. Always 0 under a sanitizer, which brings its own allocator.
size_t AllocationCount();

// Called, on this thread, by each operator new that the count takes in; null stops it. For finding where they are.
using AllocationWatcher = void (*)(size_t size);
void WatchAllocations(AllocationWatcher watcher);

}  // namespace veldrane::test
