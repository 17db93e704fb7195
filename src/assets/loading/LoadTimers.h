// Scopes that log how long a load took. They do nothing unless AssetBundleUri::mIsWarnEnable is set.
#pragma once

#include "assets/AssetBundleUri.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Time.h"

namespace veldrane::Orlin {

// Around a whole load. The name must outlive it.
class ABStackWrap {
public:
    // The step that ran last, which is the one to report.
    static inline std::string_view foo;

    ABStackWrap(std::string_view name, std::string_view label) : abName(name) {
        if (!AssetBundleUri::mIsWarnEnable) return;
        foo = label;
        tick = Clock::TickCount();
    }
    ABStackWrap(const ABStackWrap&) = delete;
    ~ABStackWrap() {
        if (tick) FWDebugUtil::Log("Large Asset : {0}ms, {1}, {2}", Clock::TickCount() - *tick, foo, abName);
    }

private:
    std::string_view abName;
    std::optional<uint32_t> tick;
};

// Around one step of a request. The name must outlive it.
class Qom3WorkFoo {
public:
    Qom3WorkFoo(std::string_view name, std::string_view label) : foo(label), reqName(name) {
        if (AssetBundleUri::mIsWarnEnable) tick = Clock::TickCount();
    }
    Qom3WorkFoo(const Qom3WorkFoo&) = delete;
    ~Qom3WorkFoo() {
        if (tick)
            FWDebugUtil::LogNote("Big Package Request : {0}ms, {1}, {2}", Clock::TickCount() - *tick, foo, reqName);
    }

private:
    std::string_view foo;
    std::string_view reqName;
    std::optional<uint32_t> tick;
};

}  // namespace veldrane::Orlin
