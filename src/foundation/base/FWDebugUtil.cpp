/*
 * Routes each line to the engine's log or to the current sink. The other logging calls all end in
 * Write, which formats the message only once it has found a destination.
 */
#include "foundation/base/FWDebugUtil.h"

#include "platform/core/EngineLog.h"

namespace veldrane {
namespace {

// Never freed: the destructors of other statics may still log.
FWDebugUtil::Sink& CurrentSink() {
    static auto* const sink = new FWDebugUtil::Sink;
    return *sink;
}

LogKind KindOf(LogType type) {
    return type == LogType::Error ? LogKind::Error : type == LogType::Warning ? LogKind::Warning : LogKind::Log;
}

std::string LineOf(std::string_view msg, FormatArgs args) {
    if (args.empty()) return std::string(msg);
    try {
        return FormatList(msg, args);
    } catch (const ClientException&) {
        // The bare format still says where the line came from.
        return std::string(msg);
    }
}

}  // namespace

FWDebugUtil::Sink FWDebugUtil::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void FWDebugUtil::Exception(const std::exception& e, std::string_view title) {
    if (title.empty()) {
        // Passed as a message without arguments, so braces in the exception's text are not taken
        // for placeholders.
        LogError(ExceptionText(e));
    } else {
        LogError("{0}\n{1}", title, ExceptionText(e));
    }
}

void FWDebugUtil::Write(LogType type, std::string_view msg, FormatArgs args) {
    if (EnableLog) {
        EngineLog::Write(KindOf(type), LineOf(msg, args));
    } else if (const Sink sink = CurrentSink()) {
        // Calls a local copy, so a sink that replaces itself through SetSink is not destroyed
        // while it runs. The line is built inside the guard as well.
        RunGuarded([&] { sink(type, LineOf(msg, args)); });
    }
}

}  // namespace veldrane
