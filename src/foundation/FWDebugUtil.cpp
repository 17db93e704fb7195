#include "foundation/FWDebugUtil.h"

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

// Far longer than any line the game writes, and short enough that a script repeating a long value cannot fill the
// memory with one.
constexpr size_t kMaxLineBytes = 1 << 20;

// Whole characters only, and a word that the rest is missing.
std::string Cut(std::string_view line) {
    if (line.size() <= kMaxLineBytes) return std::string(line);
    size_t end = kMaxLineBytes;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    return Format("{0} [the line is cut here: it is longer than {1} bytes]", line.substr(0, end), kMaxLineBytes);
}

std::string LineOf(std::string_view msg, FormatArgs args) {
    if (args.empty()) return Cut(msg);
    try {
        std::string line;
        AppendFormat(line, msg, args, kMaxLineBytes);
        return Cut(line);
    } catch (const ClientException&) {
        // The bare format still says where the line came from.
        return Cut(msg);
    }
}

}  // namespace

FWDebugUtil::Sink FWDebugUtil::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void FWDebugUtil::Exception(const std::exception& e, std::string_view title) {
    if (title.empty()) {
        LogError(ExceptionText(e));
    } else {
        LogError("{0}\n{1}", title, ExceptionText(e));
    }
}

void FWDebugUtil::Write(LogType type, std::string_view msg, FormatArgs args) {
    if (EnableLog) {
        EngineLog::Write(KindOf(type), LineOf(msg, args));
    } else if (const Sink sink = CurrentSink()) {
        RunGuarded([&] { sink(type, LineOf(msg, args)); });
    }
}

}  // namespace veldrane
