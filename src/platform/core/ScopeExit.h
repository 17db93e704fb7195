// Runs an action when its scope ends, by whatever way: a return, an exception, or a routine being stopped.
#pragma once

#include <utility>

namespace veldrane {

template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : mAction(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { mAction(); }

private:
    Action mAction;
};

}  // namespace veldrane
