// A content folder: its containers, the sources in each, and the assets that those are built into.
#pragma once

#include "Rasteriser.h"
#include "platform/core/Type.h"

namespace veldrane::packer {

struct BuiltAsset {
    std::string name;
    // What the engine decodes it by. A picture is ".png", and has an image in place of bytes.
    std::string extension;
    std::string bytes;
    Image image;
    // Bytes that the client reads as they are, as opposed to an engine object.
    bool isRaw = false;
};

struct Source {
    std::string path;
    std::string name;
    std::string suffix;
    // Empty until it is built.
    std::vector<BuiltAsset> assets;

    // Without building it.
    bool Gives(std::string_view assetName) const;
};

struct Container {
    static void Describe(Type<Container>& type);

    std::string folder;
    std::string file;
    // Opened before the asset table exists: it is not listed there, and can refer only to the built-in resources.
    bool early = false;

    std::vector<Source> sources;

    bool IsPackage() const { return file.ends_with(".qom3"); }
    bool IsResources() const { return file == "resources.bytes"; }
};

// A column of a table whose cells, after a prefix, name assets.
struct TableReference {
    static void Describe(Type<TableReference>& type);

    std::string table;
    std::string column;
    std::string prefix;
};

// As pack.json gives it.
struct Content {
    static void Describe(Type<Content>& type);
    // Lists the sources too, and builds none.
    static Content Open(const std::string& folder);

    // Without one, the containers are written as loose files.
    std::string archive;
    // Another content folder, whose assets these may refer to and extend.
    std::string uses;
    std::vector<Container> containers;
    std::vector<TableReference> references;

    std::vector<Container> usedContainers;

    // Any thread may build a source that no other is building.
    void Build(Source& source, const Rasteriser& rasteriser) const;
};

}  // namespace veldrane::packer
