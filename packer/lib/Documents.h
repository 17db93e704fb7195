// Reads the JSON sources that may extend one another (templates, assets, sound recipes) into plain documents.
#pragma once

#include "platform/core/Json.h"

#include <vector>

namespace veldrane::packer {

// `suffix` is the file's own (".prefab.json"), which what it extends has too. `roots` are the folders that the names
// after "extends" start from. Throws for a missing file or a cycle.
Json ReadDocument(const std::string& file, std::string_view suffix, const std::vector<std::string>& roots);

}  // namespace veldrane::packer
