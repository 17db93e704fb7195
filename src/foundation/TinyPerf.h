// A scoped timer that logs how long its block took: "Perf [GameGlobal] : 3ms(3412us,3412345ns)".
#pragma once

#include "platform/core/Time.h"

#include <optional>
#include <string>
#include <string_view>

namespace veldrane::Orlin {

class TinyPerf {
public:
    // Ticks per second, and nanoseconds per tick.
    static constexpr int64_t freq = Clock::kNanosPerSecond;
    static constexpr double cpu_factor = 1e9 / freq;

    // No name switches the timer off too; an empty one does not.
    explicit TinyPerf(std::optional<std::string_view> name, bool enable = true);
    TinyPerf(const TinyPerf&) = delete;
    TinyPerf& operator=(const TinyPerf&) = delete;
    ~TinyPerf() { Dispose(); }

    // Logs the line now instead of at the end of the scope.
    void Dispose();

    static int64_t GetTick() { return Clock::MonotonicNanos(); }

private:
    std::optional<std::string> m_name;
    int64_t m_tick = 0;
};

}  // namespace veldrane::Orlin
