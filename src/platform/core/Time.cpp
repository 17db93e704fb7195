/*
 * Serves every clock reading from the system or, once UseVirtual has run, from a stored nanosecond
 * count. BeginFrame turns a frame's length into scaled, smoothed and unscaled times and moves that
 * count on, so virtual time follows the frames.
 */
#include "platform/core/Time.h"

#include "platform/core/Maths.h"

#include <atomic>
#include <ctime>

namespace veldrane {
namespace {

using std::chrono::nanoseconds;
using std::chrono::system_clock;

std::atomic<bool> gVirtual = false;
std::atomic<int64_t> gVirtualNanos = 0;
std::atomic<int64_t> gVirtualUtcMinusMonotonic = 0;

}  // namespace

int64_t Clock::MonotonicNanos() {
    return gVirtual ? gVirtualNanos.load() : nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

system_clock::time_point Clock::UtcNow() {
    return gVirtual ? system_clock::time_point(nanoseconds(gVirtualNanos + gVirtualUtcMinusMonotonic))
                    : system_clock::now();
}

std::chrono::seconds Clock::LocalOffset(system_clock::time_point at) {
    const std::time_t seconds = system_clock::to_time_t(at);
    std::tm local{};
    return std::chrono::seconds(localtime_r(&seconds, &local) ? local.tm_gmtoff : 0);
}

void Clock::UseVirtual(nanoseconds monotonic, system_clock::time_point utc) {
    gVirtualNanos = monotonic.count();
    // Kept as a difference, so that Advance moves both clocks by changing one number.
    gVirtualUtcMinusMonotonic = (utc.time_since_epoch() - monotonic).count();
    // Set last, so a thread that sees the flag also sees the times stored before it.
    gVirtual = true;
}

void Clock::UseVirtual() {
    using namespace std::chrono;
    UseVirtual(1h, sys_days(2026y / January / 1) + 12h);
}

bool Clock::IsVirtual() { return gVirtual; }

void Clock::Advance(nanoseconds duration) { gVirtualNanos += duration.count(); }

void Time::BeginFrame(float seconds) {
    constexpr float kSmoothing = 0.2f;
    // The comparison also turns NaN into 0.
    mUnscaledDelta = seconds > 0 ? seconds : 0;
    // Capped before scaling: a 0.5 s frame at scale 2 gives about 0.667 s.
    mDelta = std::min(mUnscaledDelta, kMaxDelta) * mScale;
    // The first frame has no past to blend with.
    mSmoothDelta = mFrameCount == 0 ? mDelta : Lerp(mSmoothDelta, mDelta, kSmoothing);
    mUnscaledNow += mUnscaledDelta;
    mNow += mDelta;
    ++mFrameCount;
    // Real length, neither capped nor scaled. Outside virtual mode the sum goes unread, and
    // UseVirtual overwrites it.
    Clock::Advance(nanoseconds(TruncateTo<int64_t>(double{mUnscaledDelta} * Clock::kNanosPerSecond)));
}

}  // namespace veldrane
