// The reference program for the launch figure is this one, started with a flag of its own.
#pragma once

#include <string_view>

namespace veldrane {

inline constexpr std::string_view kOnePictureFlag = "--draw-one-picture";

// Opens the graphics device, decodes one PNG, draws it once and waits for the device. Returns the exit status.
int DrawOnePicture();

}  // namespace veldrane
