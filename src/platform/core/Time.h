// The one source of time. `Clock` is the machine's time, or a virtual one that only frames move; `Time` is the frames'.
#pragma once

#include <chrono>
#include <cstdint>

namespace veldrane {

// Any thread may read it.
class Clock {
public:
    static constexpr int64_t kNanosPerSecond = 1'000'000'000;

    static int64_t MonotonicNanos();
    // Wraps, so subtract two ticks as unsigned numbers.
    static uint32_t TickCount() { return static_cast<uint32_t>(MonotonicNanos() / 1'000'000); }
    static std::chrono::system_clock::time_point UtcNow();
    // Local time minus UTC at that moment.
    static std::chrono::seconds LocalOffset(std::chrono::system_clock::time_point at);

    // From now on time stands still except for Advance, which the frame loop calls with each frame's duration.
    static void UseVirtual(std::chrono::nanoseconds monotonic, std::chrono::system_clock::time_point utc);
    // The same from a fixed moment, so that runs repeat.
    static void UseVirtual();
    static bool IsVirtual();
    static void Advance(std::chrono::nanoseconds duration);
};

// In seconds, as of the start of the current frame.
class Time {
public:
    static constexpr float kFixedDelta = 0.02f;
    // A longer frame counts as this much game time, so that a stall does not throw the game forward.
    static constexpr float kMaxDelta = 1.0f / 3.0f;

    static float Delta() { return mDelta; }
    static float SmoothDelta() { return mSmoothDelta; }
    static float UnscaledDelta() { return mUnscaledDelta; }
    static double Now() { return mNow; }
    static double UnscaledNow() { return mUnscaledNow; }
    static int64_t FrameCount() { return mFrameCount; }

    static float Scale() { return mScale; }
    // Takes effect from the next frame. Negative and NaN scales count as 0.
    static void SetScale(float scale) { mScale = scale > 0 ? scale : 0; }

private:
    friend class FrameLoop;
    static void BeginFrame(float seconds);

    static inline float mDelta = 0;
    static inline float mSmoothDelta = 0;
    static inline float mUnscaledDelta = 0;
    static inline float mScale = 1;
    static inline double mNow = 0;
    static inline double mUnscaledNow = 0;
    static inline int64_t mFrameCount = 0;
};

}  // namespace veldrane
