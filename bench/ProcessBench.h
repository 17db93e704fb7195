// The reference program for the launch figure is this one, started with a flag of its own.
#pragma once

#include "platform/render/gpu/Frame.h"

#include <string>
#include <string_view>

namespace veldrane {

class Texture;

inline constexpr std::string_view kOnePictureFlag = "--draw-one-picture";
// The children of the windowed launch figure, each given a data folder of its own.
inline constexpr std::string_view kWindowedTitleFlag = "--show-title-in-window";
inline constexpr std::string_view kWindowedPictureFlag = "--show-picture-in-window";
// What those children print: the moment of their first drawn frame on the steady clock, in nanoseconds, and how many
// frames they ran to it. The client also prints the same two for the frame in which its title screen became current,
// when the scene's load has ended and the title answers taps.
inline constexpr std::string_view kDrawnAtLabel = "drawn at ";
inline constexpr std::string_view kFramesLabel = "frames ";
// With the first drawn frame, the processor time that the main thread and the whole process had used, in nanoseconds.
inline constexpr std::string_view kMainCpuLabel = "main thread cpu ";
inline constexpr std::string_view kProcessCpuLabel = "process cpu ";
inline constexpr std::string_view kCurrentAtLabel = "current at ";
inline constexpr std::string_view kCurrentFramesLabel = "current frames ";
// How the kernel names a process's peak of resident memory in /proc/self/status, which each child prints at its end.
inline constexpr std::string_view kPeakMemoryLabel = "VmHWM:";

// One quad that covers the screen with the whole of the texture.
Frame PictureOverScreen(Texture& texture);
// Opens the graphics device, decodes one PNG, draws it over the screen once and saves what it drew as `saveAs`.
// Prints its peak and returns the exit status.
int DrawOnePicture(const std::string& saveAs);
// The client in a window until its title has been drawn once and has become the current screen.
int ShowTitleInWindow(const std::string& dataFolder);
// A window of the same size that shows one picture.
int ShowPictureInWindow(const std::string& dataFolder);

}  // namespace veldrane
