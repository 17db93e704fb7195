// Writes a package in memory. The same files in the same order always give the same bytes.
#pragma once

#include "platform/core/ZipArchive.h"
#include "platform/package/PackageFormat.h"

namespace veldrane {

// Names are asset names, without extension. Each Add throws for one that is empty or longer than 255 bytes.
class PackageWriter {
public:
    void AddRaw(std::string name, std::string bytes);
    // `rgba` has four bytes for each pixel, top row first. The texture is bilinear and clamped, without mips.
    void AddTexture(std::string name, int width, int height, std::string_view rgba);
    // The pixels are stored as they are.
    void AddTexture(std::string name, const Orlin::PackageTextureHeader& header, std::string_view pixels);
    // `bundle` comes from ZipWriter::FinishSized and holds one asset.
    void AddBundle(std::string name, std::string bundle, Orlin::LoadType loadType = Orlin::LoadType::None);
    // A file whose content is already in its kind's form.
    void Add(std::string name, std::string content, uint8_t typeByte);

    std::string Finish() const;

private:
    ZipWriter mZip;
};

}  // namespace veldrane
