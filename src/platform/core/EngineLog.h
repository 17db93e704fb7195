// The engine's own log, apart from the game's logging front end. Any thread may write to it.
#pragma once

#include "platform/core/Error.h"

#include <functional>
#include <string_view>

namespace veldrane {

enum class LogKind { Log, Warning, Error, Assertion, Exception };

struct LogLine {
    LogKind kind = LogKind::Log;
    std::string message;
    std::string stackTrace;
};

class EngineLog {
public:
    using Listener = std::function<void(const LogLine&)>;

    static void Write(LogKind kind, std::string_view message, std::string_view stackTrace = {});
    static void Note(std::string_view message) { Write(LogKind::Log, message); }
    static void Warning(std::string_view message) { Write(LogKind::Warning, message); }
    static void Error(std::string_view message) { Write(LogKind::Error, message); }
    static void Exception(const std::exception& exception) { Write(LogKind::Exception, ExceptionText(exception)); }

    // Listeners run on the main thread: at once for its own lines, at the next Flush for those of other threads.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int subscription);
    static void Flush();

    // Whether warnings and errors are also printed on standard error. On by default.
    static void SetEcho(bool echo);
    // Whether plain notes are printed there too, while the echo is on. Off by default: they are many.
    static void SetEchoNotes(bool echoNotes);
};

// Runs a callback for the engine: an exception that leaves it is logged, and the caller goes on.
template <class Callback>
void RunGuarded(Callback&& callback) {
    try {
        callback();
    } catch (const std::exception& exception) {
        EngineLog::Exception(exception);
    }
}

}  // namespace veldrane
