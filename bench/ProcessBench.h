// The reference program for the launch figure is this one, started with a flag of its own.
#pragma once

#include <string>
#include <string_view>

namespace veldrane {

inline constexpr std::string_view kOnePictureFlag = "--draw-one-picture";
// How the kernel names a process's peak of resident memory in /proc/self/status, which each child prints at its end.
inline constexpr std::string_view kPeakMemoryLabel = "VmHWM:";

// Opens the graphics device, decodes one PNG, draws it over the screen once and saves what it drew as `saveAs`.
// Prints its peak and returns the exit status.
int DrawOnePicture(const std::string& saveAs);

}  // namespace veldrane
