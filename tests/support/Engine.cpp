/*
 * Runs frames, spawns objects and captures log lines for the tests, and replaces the global
 * operator new and delete so that allocations can be counted. Count and watcher belong to the
 * thread, so other threads do not disturb a measurement.
 */
#include "support/Engine.h"

#include "platform/scene/FrameLoop.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace {

// Both start from constants, so they are ready even for allocations made before main.
thread_local size_t gAllocations = 0;
thread_local veldrane::test::AllocationWatcher gWatcher = nullptr;

}  // namespace

// A sanitizer brings its own allocator, which counts nothing.
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
namespace {

// Every form of operator new comes here, so that the count misses none of them.
void* Allocate(size_t size, size_t alignment) {
    ++gAllocations;
    if (gWatcher) {
        // What the watcher does is not counted, nor watched.
        const auto watcher = std::exchange(gWatcher, nullptr);
        // Taken after the increment, so that the allocation being watched stays in the count while
        // those of the watcher drop out. Clearing gWatcher beforehand keeps the watcher from
        // calling itself without end.
        const size_t counted = gAllocations;
        watcher(size);
        gAllocations = counted;
        gWatcher = watcher;
    }
    // malloc(0) may return null, which AllocateOrThrow would take for a failure, whereas operator
    // new owes its caller a real pointer.
    if (!size) size = 1;
    // The plain forms pass an alignment of 0 and so end up here. For larger ones the size is
    // rounded up below: 100 bytes aligned to 64 become 128.
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    // aligned_alloc wants a whole number of alignments.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* AllocateOrThrow(size_t size, size_t alignment) {
    if (void* memory = Allocate(size, alignment)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return AllocateOrThrow(size, 0); }
void* operator new[](size_t size) { return AllocateOrThrow(size, 0); }
void* operator new(size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<size_t>(alignment));
}
// The nothrow forms skip AllocateOrThrow and hand a null on to the caller.
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<size_t>(alignment));
}

// Memory from malloc and from aligned_alloc is released by free alike, so every form of delete can
// ignore size and alignment.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
#endif

namespace veldrane::test {

void RunFrames(int count) {
    for (int i = 0; i < count; ++i) FrameLoop::Step();
}

// The small deduction keeps a rounding error from adding a frame: 0.25 s is 15 frames even if the
// division gives slightly more than 15. Zero seconds run no frame.
void RunSeconds(float seconds) { RunFrames(CeilToInt(seconds / FrameLoop::kFrameSeconds - 1e-3f)); }

GameObject& Spawn(std::string_view templateJson, const AssetResolver& resolve) {
    return Instantiate(*LoadTemplate("Test", templateJson, resolve));
}

// The callback holds this, so the object must stay where it is and unsubscribe before its lines
// are destroyed. mLines is declared ahead of mSubscription and thus exists before the first line
// can arrive.
EngineLogCapture::EngineLogCapture()
    : mSubscription(EngineLog::Subscribe([this](const LogLine& line) {
          if (line.kind != LogKind::Log) mLines.push_back(line.message);
      })) {
    EngineLog::SetEcho(false);
}

EngineLogCapture::~EngineLogCapture() {
    EngineLog::Unsubscribe(mSubscription);
    // Switches the echo on regardless of its earlier state, so the first of two overlapping
    // captures to end brings it back for both.
    EngineLog::SetEcho(true);
}

std::vector<std::string> EngineLogCapture::Take() {
    // Flushed before the swap, so that lines still pending belong to this call and not to the
    // next.
    EngineLog::Flush();
    return std::exchange(mLines, {});
}

// Never reset; a test compares the values before and after the code it measures.
size_t AllocationCount() { return gAllocations; }

void WatchAllocations(AllocationWatcher watcher) { gWatcher = watcher; }

}  // namespace veldrane::test
