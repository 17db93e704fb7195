/*
 * Takes the start tick in the constructor and logs the elapsed time in Dispose, with the stored
 * name doubling as the sign that the timer runs.
 */
#include "foundation/TinyPerf.h"

#include "foundation/FWDebugUtil.h"
#include "platform/core/Maths.h"

namespace veldrane::Orlin {

TinyPerf::TinyPerf(std::optional<std::string_view> name, bool enable) {
    if (!enable || !name) return;
    m_name = *name;
    m_tick = GetTick();
}

void TinyPerf::Dispose() {
    if (!m_name) return;
    const auto nanos = TruncateTo<int64_t>(static_cast<double>(GetTick() - m_tick) * cpu_factor);
    FWDebugUtil::Log("Perf [{0}] : {1}ms({2}us,{3}ns)", *m_name, nanos / 1'000'000, nanos / 1000, nanos);
    // Makes a later Dispose, such as the destructor's, do nothing.
    m_name.reset();
}

}  // namespace veldrane::Orlin
