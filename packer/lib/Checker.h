// Loads built assets with the client's own code, so that what would fail in the game fails in the build.
#pragma once

#include "Content.h"

#include <map>

namespace veldrane::packer {

class Checker {
public:
    Checker(Content& content, const Rasteriser& rasteriser) : mContent(content), mRasteriser(rasteriser) {}

    // Each throws at the first thing that is wrong.
    void Check(Container& container, const Source& source);
    void Check(const TableReference& reference);

private:
    struct Found {
        Container* container = nullptr;
        const BuiltAsset* asset = nullptr;
    };

    // As the client would, asked by an asset of `from`.
    Found Find(std::string_view name, Container* from);
    Found FindIn(Container& container, std::string_view name);
    Object& Load(Container& container, const BuiltAsset& asset);

    Content& mContent;
    const Rasteriser& mRasteriser;
    // An empty handle marks an asset that is being loaded.
    std::map<const BuiltAsset*, AssetRef<Object>> mLoaded;
};

}  // namespace veldrane::packer
