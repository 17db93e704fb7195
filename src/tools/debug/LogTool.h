// Forwards the engine's own log to the debug tool while a connection is open. Main thread only.
#pragma once

#include "platform/core/EngineLog.h"
#include "tools/debug/TcpClient.h"

namespace veldrane::GM_TOOL {

class LogTool {
public:
    static void RegisterVerboseLogs();
    static void UnregisterVerboseLogs();
    static bool IsRegistered() { return _isInit1st; }

    static void LogHandler(const LogLine& line);
    static LOG_TYPE SystemLogType2GMLogType(LogKind kind);
    static std::string_view GetErrorPrefix(LogKind kind);

private:
    static inline bool _isInit1st = false;
    static inline int mSubscription = 0;
};

}  // namespace veldrane::GM_TOOL
