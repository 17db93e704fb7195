// Builds a content folder, checks it and writes its containers. The same sources always give the same bytes.
#pragma once

#include <string>
#include <vector>

namespace veldrane::packer {

// Gives what is wrong, a line for each source; nothing is written then. A file that would not change is left alone.
std::vector<std::string> Pack(const std::string& contentFolder, const std::string& outFolder);

}  // namespace veldrane::packer
