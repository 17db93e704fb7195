// Keeps the device's copies of textures. They are multiplied by their alpha, so that filtering leaves no dark fringes.
#pragma once

namespace veldrane {

class Texture;

class GpuTextures {
public:
    // To the active texture unit, after sending whatever the device lacks of it.
    static void Bind(Texture& texture);
    // Does nothing, and needs no device, for a texture that was never drawn.
    static void Release(Texture& texture);

private:
    static void Upload(Texture& texture);
    static void UploadChangedRows(Texture& texture);
    static void ApplySampler(Texture& texture);
};

}  // namespace veldrane
