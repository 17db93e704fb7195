// A record of what every frame of a few turns shows, for checking that a change to the client moves nothing.
#pragma once

#include <string>
#include <string_view>

namespace veldrane {

// Followed by the file to write and, optionally, "full" or "none".
inline constexpr std::string_view kRecordDropFramesFlag = "--record-drop-frames";

// A digest of each frame; every value of each frame; or nothing, for a profiler, which is then told to look at the
// frames of the burst and drop alone (docs/performance.md).
enum class RecordDetail { Digest, Full, None };

// Plays the burst and drop board twice, once more with covers and creators on it, and the first levels of the sample
// package with a seeded player, and writes a line for each frame. Returns the exit status.
int RecordDropFrames(const std::string& file, RecordDetail detail);

}  // namespace veldrane
