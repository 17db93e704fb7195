// What a level package is held to before it ships: its records read strictly, and every code in them one that the
// board knows. The client reads packages leniently, so without this a mistake shows only in play, as a board that is
// empty, a bubble that cannot be seen, or a default that nobody wrote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldrane::BubbleData {

// A line for each mistake, naming the level by its number from 1 and the field; none for a sound one.
std::vector<std::string> CheckPackage(std::string_view text);

}  // namespace veldrane::BubbleData
