#include "desktop/main/FrameTimes.h"

#include "foundation/FWDebugUtil.h"
#include "platform/core/Files.h"
#include "platform/device/Window.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace veldrane {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr size_t kFramesKept = 60 * 60 * 20;

struct LogLine {
    size_t frame;
    std::string text;
};

// Shared with the log's sink, which the sinks set after it go on calling once the recorder has gone.
struct Record {
    std::vector<Window::Timing> frames;
    std::vector<LogLine> log;
    bool open = true;
};

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "error";
        case LogType::Warning: return "warning";
        default: return "note";
    }
}

// A line of the log may hold several; here each takes one, after a mark that no frame's line starts with.
std::string OneLine(LogType type, std::string_view line) {
    std::string text = fmt::format("# [{}] {}", LogTypeName(type), line);
    std::ranges::replace(text, '\n', ' ');
    return text;
}

class Recorder final : public FrameTimes {
public:
    Recorder(Window& window, std::string file)
        : mWindow(window), mFile(std::move(file)), mRecord(std::make_shared<Record>()) {
        // Kept in memory and written at the end, so that the measuring adds no writing to any frame.
        mRecord->frames.reserve(kFramesKept);
        window.Observe([record = mRecord.get()](const Window::Timing& timing) { record->frames.push_back(timing); });
        static FWDebugUtil::Sink earlier;
        earlier = FWDebugUtil::SetSink([record = mRecord](LogType type, std::string_view line) {
            if (record->open) record->log.push_back({record->frames.size() + 1, OneLine(type, line)});
            if (earlier) earlier(type, line);
        });
    }

    ~Recorder() override {
        mWindow.Observe({});
        mRecord->open = false;
        try {
            Files::Replace(mFile, Text());
        } catch (const std::exception& error) {
            fmt::print(stderr, "the frame times cannot be written: {}\n", error.what());
        }
    }

private:
    // One line a frame; the shown moment is on the steady clock (CLOCK_MONOTONIC), so that whatever drives the game
    // can place its own actions among the frames. A log line comes before the frame in which it was written.
    std::string Text() const {
        std::string text = "frame\tshown_ms\tinterval_ms\twork_ms\tcpu_ms\n";
        const auto& frames = mRecord->frames;
        auto log = mRecord->log.begin();
        for (size_t index = 0; index < frames.size(); ++index) {
            const Window::Timing& frame = frames[index];
            for (; log != mRecord->log.end() && log->frame == index + 1; ++log)
                fmt::format_to(std::back_inserter(text), "{}\n", log->text);
            const double interval = index == 0 ? 0.0 : Milliseconds(frame.shown - frames[index - 1].shown).count();
            fmt::format_to(std::back_inserter(text), "{}\t{:.3f}\t{:.3f}\t{:.3f}\t{:.3f}\n", index + 1,
                           Milliseconds(frame.shown.time_since_epoch()).count(), interval,
                           Milliseconds(frame.work).count(), Milliseconds(frame.processor).count());
        }
        for (; log != mRecord->log.end(); ++log) fmt::format_to(std::back_inserter(text), "{}\n", log->text);
        return text;
    }

    Window& mWindow;
    std::string mFile;
    std::shared_ptr<Record> mRecord;
};

}  // namespace

std::unique_ptr<FrameTimes> FrameTimes::FromEnvironment(Window& window) {
    const char* file = std::getenv("VELDRANE_FRAME_TIMES");
    if (!file || !*file) return nullptr;
    return std::make_unique<Recorder>(window, file);
}

}  // namespace veldrane
