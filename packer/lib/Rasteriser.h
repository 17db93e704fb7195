// Draws SVG sources with rsvg-convert, and keeps the results so that the next build draws only what changed. Any
// thread may use it.
#pragma once

#include "platform/core/Json.h"
#include "platform/render/Image.h"

namespace veldrane::packer {

class Rasteriser {
public:
    explicit Rasteriser(std::string cacheFolder);

    Image Draw(const std::string& svgFile, const Json& vars) const;

private:
    std::string mCacheFolder;
};

}  // namespace veldrane::packer
