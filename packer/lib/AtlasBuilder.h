// Draws the sprites of an atlas folder and lays them out on one texture.
#pragma once

#include "Rasteriser.h"

namespace veldrane::packer {

struct BuiltAtlas {
    // The JSON of the Atlas asset.
    std::string description;
    Image texture;
};

BuiltAtlas BuildAtlas(const std::string& folder, const std::string& textureName, const Rasteriser& rasteriser);

}  // namespace veldrane::packer
