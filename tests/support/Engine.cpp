#include "support/Engine.h"

#include "platform/scene/FrameLoop.h"

#include <cstdlib>

namespace {
thread_local size_t gAllocations = 0;
}

#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
void* operator new(size_t size) {
    ++gAllocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
#endif

namespace veldrane::test {

void RunFrames(int count) {
    for (int i = 0; i < count; ++i) FrameLoop::Step();
}

void RunSeconds(float seconds) { RunFrames(CeilToInt(seconds / FrameLoop::kFrameSeconds - 1e-3f)); }

GameObject& Spawn(std::string_view templateJson, const AssetResolver& resolve) {
    return Instantiate(*LoadTemplate("Test", templateJson, resolve));
}

EngineLogCapture::EngineLogCapture()
    : mSubscription(EngineLog::Subscribe([this](const LogLine& line) {
          if (line.kind != LogKind::Log) mLines.push_back(line.message);
      })) {
    EngineLog::SetEcho(false);
}

EngineLogCapture::~EngineLogCapture() {
    EngineLog::Unsubscribe(mSubscription);
    EngineLog::SetEcho(true);
}

std::vector<std::string> EngineLogCapture::Take() {
    EngineLog::Flush();
    return std::exchange(mLines, {});
}

size_t AllocationCount() { return gAllocations; }

}  // namespace veldrane::test
