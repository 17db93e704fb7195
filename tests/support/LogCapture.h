// Collects what the game logs through FWDebugUtil for as long as it lives. Header only, so that the tests of the
// platform layer link without the game's log.
#pragma once

#include "foundation/FWDebugUtil.h"

#include <utility>
#include <vector>

namespace veldrane::test {

class LogCapture {
public:
    LogCapture()
        : mPrevious(FWDebugUtil::SetSink([this](LogType type, std::string_view line) {
              (type == LogType::Error ? mErrors : type == LogType::Warning ? mWarnings : mNotes).emplace_back(line);
          })) {}
    LogCapture(const LogCapture&) = delete;
    ~LogCapture() { FWDebugUtil::SetSink(std::move(mPrevious)); }

    // Each gives the lines of its level since it was last called.
    std::vector<std::string> TakeErrors() { return std::exchange(mErrors, {}); }
    std::vector<std::string> TakeWarnings() { return std::exchange(mWarnings, {}); }
    std::vector<std::string> TakeNotes() { return std::exchange(mNotes, {}); }

private:
    std::vector<std::string> mErrors;
    std::vector<std::string> mWarnings;
    std::vector<std::string> mNotes;
    FWDebugUtil::Sink mPrevious;
};

}  // namespace veldrane::test
