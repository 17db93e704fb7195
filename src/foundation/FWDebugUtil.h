// The game's logging front end. Lines go to a sink, which the debug client sets, and are dropped while there is none.
// A message with arguments is a composite format ("{0}"); one without is logged as it is, braces and all.
// Logging never throws. Main thread only.
#pragma once

#include "platform/core/Format.h"

#include <exception>
#include <functional>

namespace veldrane {

enum class LogType { Note = 1, Warning = 2, Error = 3 };

class FWDebugUtil {
public:
    using Sink = std::function<void(LogType type, std::string_view line)>;

    // Sends the lines to the engine's log instead of the sink.
    static inline bool EnableLog = false;

    // Gives back the sink that was set before, so that a new one can pass lines on to it or restore it.
    static Sink SetSink(Sink sink);

    template <class... Args>
    static void Log(std::string_view msg, const Args&... args) {
        WriteAll(LogType::Note, msg, args...);
    }
    template <class... Args>
    static void LogNote(std::string_view msg, const Args&... args) {
        WriteAll(LogType::Note, msg, args...);
    }
    template <class... Args>
    static void LogWarning(std::string_view msg, const Args&... args) {
        WriteAll(LogType::Warning, msg, args...);
    }
    template <class... Args>
    static void LogError(std::string_view msg, const Args&... args) {
        WriteAll(LogType::Error, msg, args...);
    }
    // An error: the title, if there is one, on a line above the exception's text.
    static void Exception(const std::exception& e, std::string_view title = {});

    // A format that does not fit its arguments is logged unformatted.
    static void Write(LogType type, std::string_view msg, FormatArgs args = {});

private:
    template <class... Args>
    static void WriteAll(LogType type, std::string_view msg, const Args&... args) {
        Write(type, msg, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
    }
};

}  // namespace veldrane
