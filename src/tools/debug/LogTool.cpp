/*
 * Passes engine log lines to the debug tool from registration until unregistration; a flag makes a
 * repeated call of either do nothing, so there is one subscription at most. The handler maps the
 * line's kind to a tool type, and lines of the error kinds go out with a prefix and their stack
 * trace in the same text.
 */
#include "tools/debug/LogTool.h"

namespace veldrane::GM_TOOL {

void LogTool::RegisterVerboseLogs() {
    if (_isInit1st) return;
    _isInit1st = true;
    mSubscription = EngineLog::Subscribe(&LogHandler);
}

void LogTool::UnregisterVerboseLogs() {
    if (!_isInit1st) return;
    _isInit1st = false;
    EngineLog::Unsubscribe(mSubscription);
}

LOG_TYPE LogTool::SystemLogType2GMLogType(LogKind kind) {
    switch (kind) {
        case LogKind::Error:
        case LogKind::Assertion:
        case LogKind::Exception: return LOG_TYPE::VerboseError;
        case LogKind::Warning: return LOG_TYPE::VerboseWarning;
        case LogKind::Log: return LOG_TYPE::Verbose;
    }
    return LOG_TYPE::Note;
}

std::string_view LogTool::GetErrorPrefix(LogKind kind) {
    return kind == LogKind::Exception ? "<UncaughtException>" : "<Error>";
}

void LogTool::LogHandler(const LogLine& line) {
    const LOG_TYPE type = SystemLogType2GMLogType(line.kind);
    // Sent without arguments, so the sender does not parse the message as a format.
    if (type != LOG_TYPE::VerboseError) return TcpClient::fprintf(type, line.message);
    // Formatted here, so that braces in the message or the trace reach the tool as they are.
    TcpClient::fprintf(type,
                       Format("{0}: {1}\nStackTrack:\n{2}", GetErrorPrefix(line.kind), line.message, line.stackTrace));
}

}  // namespace veldrane::GM_TOOL
