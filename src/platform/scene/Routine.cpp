#include "platform/scene/Routine.h"

#include "platform/core/Error.h"

#include <array>
#include <cstddef>

namespace veldrane {
namespace {

// Free frames by size, each holding the address of the next.
constexpr size_t kSizeStep = 64;
constinit std::array<void*, 64> gFreeFrames{};
constexpr size_t kFramesPerBatch = 32;

// The address sanitizer must see a frame freed to catch its use afterwards.
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
constexpr bool kRecycleFrames = false;
#else
constexpr bool kRecycleFrames = true;
#endif

constexpr size_t SizeClass(size_t size) { return size / kSizeStep; }
constexpr bool IsRecycled(size_t size) { return kRecycleFrames && SizeClass(size) < gFreeFrames.size(); }

uint64_t gLastRoutineId = 0;

}  // namespace

Routine::promise_type::promise_type() : handle{++gLastRoutineId} {}

void* Routine::promise_type::operator new(size_t size) {
    if (!IsRecycled(size)) return ::operator new(size);
    void*& head = gFreeFrames[SizeClass(size)];
    if (!head) {
        // Routines start by the dozen (each falling bubble has two), so a size that runs out makes a batch at once;
        // a recycled frame is never given back, so neither is the batch.
        const size_t step = (SizeClass(size) + 1) * kSizeStep;
        auto* const batch = static_cast<std::byte*>(::operator new(step * kFramesPerBatch));
        for (size_t i = kFramesPerBatch; i-- > 0;) {
            void* const frame = batch + i * step;
            *static_cast<void**>(frame) = std::exchange(head, frame);
        }
    }
    return std::exchange(head, *static_cast<void**>(head));
}

void Routine::promise_type::operator delete(void* frame, size_t size) {
    if (!IsRecycled(size)) return ::operator delete(frame);
    *static_cast<void**>(frame) = std::exchange(gFreeFrames[SizeClass(size)], frame);
}

std::suspend_always Routine::promise_type::yield_value(Wait wait) {
    current = std::move(wait);
    return {};
}

Routine::promise_type& Routine::Promise() const {
    if (!mCoroutine) Fail("there is no routine to run");
    return std::coroutine_handle<promise_type>::from_address(mCoroutine.address()).promise();
}

RoutineHandle Routine::Handle() const { return mCoroutine ? Promise().handle : RoutineHandle{}; }

bool Routine::Step() {
    promise_type& promise = Promise();
    if (mCoroutine.done()) return false;
    promise.current = kNextFrame;
    mCoroutine.resume();
    if (promise.failure) std::rethrow_exception(std::exchange(promise.failure, nullptr));
    return !mCoroutine.done();
}

Wait& Routine::Current() { return Promise().current; }

}  // namespace veldrane
