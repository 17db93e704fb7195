/*
 * Takes log lines from any thread, prints some of them on standard error at once, and hands them
 * to listeners on the main thread. A line from the main thread goes straight through Deliver; one
 * from another thread waits in a locked list until Flush. The listeners and the delivering flag
 * have no lock, so Subscribe, Unsubscribe and Flush belong on the main thread.
 */
#include "platform/core/EngineLog.h"

#include "platform/core/ScopeExit.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace veldrane {
namespace {

// Set while the program's static objects are initialised, which must therefore happen on the main
// thread.
const std::thread::id kMainThread = std::this_thread::get_id();

struct LogState {
    std::map<int, EngineLog::Listener> listeners;
    int lastSubscription = 0;
    bool delivering = false;
    // Atomic because Write reads both switches on whatever thread logs.
    std::atomic<bool> echo = true;
    std::atomic<bool> echoNotes = false;

    std::mutex waitingLock;
    std::vector<LogLine> waiting;
};

// Never freed, so that a line can be logged at any time during exit.
LogState& State() {
    static auto* const state = new LogState;
    return *state;
}

void Deliver(const LogLine& line) {
    LogState& state = State();
    // A listener that logs would otherwise feed itself for ever.
    if (std::exchange(state.delivering, true)) return;
    const ScopeExit done([&state] { state.delivering = false; });
    // The loop walks a copy, so a listener may subscribe or unsubscribe during delivery. The check
    // below skips one that was removed meanwhile; one just added gets its first line next time.
    for (const auto& [subscription, listener] : std::map(state.listeners)) {
        if (state.listeners.contains(subscription)) listener(line);
    }
}

}  // namespace

void EngineLog::Write(LogKind kind, std::string_view message, std::string_view stackTrace) {
    LogState& state = State();
    LogLine line{kind, std::string(message), std::string(stackTrace)};
    if (state.echo && (kind != LogKind::Log || state.echoNotes)) {
        const char* label = kind == LogKind::Log ? "note" : kind == LogKind::Warning ? "warning" : "error";
        std::fprintf(stderr, "%s: %s\n", label, line.message.c_str());
    }
    if (std::this_thread::get_id() == kMainThread) {
        Deliver(line);
    } else {
        const std::scoped_lock lock(state.waitingLock);
        state.waiting.push_back(std::move(line));
    }
}

int EngineLog::Subscribe(Listener listener) {
    LogState& state = State();
    state.listeners.emplace(++state.lastSubscription, std::move(listener));
    return state.lastSubscription;
}

void EngineLog::Unsubscribe(int subscription) { State().listeners.erase(subscription); }

void EngineLog::Flush() {
    std::vector<LogLine> lines;
    {
        const std::scoped_lock lock(State().waitingLock);
        // Swapping keeps the lock short, and other threads can go on logging while the listeners
        // run.
        lines.swap(State().waiting);
    }
    for (const LogLine& line : lines) Deliver(line);
}

void EngineLog::SetEcho(bool echo) { State().echo = echo; }

void EngineLog::SetEchoNotes(bool echoNotes) { State().echoNotes = echoNotes; }

}  // namespace veldrane
