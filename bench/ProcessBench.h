// The reference program for the launch figure is this one, started with a flag of its own.
#pragma once

#include <string>
#include <string_view>

namespace veldrane {

inline constexpr std::string_view kOnePictureFlag = "--draw-one-picture";

// Opens the graphics device, decodes one PNG, draws it over the screen once and saves what it drew as `saveAs`.
// Returns the exit status.
int DrawOnePicture(const std::string& saveAs);

}  // namespace veldrane
