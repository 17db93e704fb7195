#include "platform/render/gpu/GpuTextures.h"

#include "platform/core/EngineLog.h"
#include "platform/render/Texture.h"

#include <GLES3/gl3.h>

namespace veldrane {
namespace {

Image Premultiplied(Image image) {
    for (Color32& pixel : image.Pixels()) pixel = pixel.Premultiplied();
    return image;
}

GLint WrapOf(WrapMode wrap) {
    if (wrap == WrapMode::Repeat) return GL_REPEAT;
    // The device cannot mirror only once, which looks the same from -1 to 1.
    return wrap == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
}

}  // namespace

void GpuTextures::Bind(Texture& texture) {
    const bool isNew = texture.mHandle == 0;
    if (isNew) glGenTextures(1, &texture.mHandle);
    glBindTexture(GL_TEXTURE_2D, texture.mHandle);

    if (isNew) {
        Upload(texture);
    } else if (texture.mChangedRowsBegin != texture.mChangedRowsEnd) {
        UploadChangedRows(texture);
    }
    texture.mChangedRowsBegin = texture.mChangedRowsEnd = 0;
    if (isNew || texture.mSamplerChanged) ApplySampler(texture);
}

void GpuTextures::Release(Texture& texture) {
    if (texture.mHandle != 0) glDeleteTextures(1, &texture.mHandle);
    texture.mHandle = 0;
}

void GpuTextures::Upload(Texture& texture) {
    if (const std::string& blocks = texture.mCompressedBlocks; !blocks.empty()) {
        const GLenum format = texture.HasStraightAlpha() ? GL_COMPRESSED_RGBA8_ETC2_EAC : GL_COMPRESSED_RGB8_ETC2;
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, format, texture.mWidth, texture.mHeight, 0,
                               static_cast<GLsizei>(blocks.size()), blocks.data());
        return;
    }

    Image image(1, 1);
    try {
        image = Premultiplied(texture.TakePixels());
    } catch (const ClientException& failure) {
        EngineLog::Error(fmt::format("texture {}: {}", texture.Name(), failure.what()));
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Pixels().data());
    if (texture.mMips) glGenerateMipmap(GL_TEXTURE_2D);
}

void GpuTextures::UploadChangedRows(Texture& texture) {
    const RectInt area{0, texture.mChangedRowsBegin, texture.mWidth,
                       texture.mChangedRowsEnd - texture.mChangedRowsBegin};
    const Image rows = Premultiplied(texture.mImage.Crop(area));
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    rows.Pixels().data());
}

void GpuTextures::ApplySampler(Texture& texture) {
    constexpr GLint kMipFilters[] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    const GLint filter = texture.mFilter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const bool mips = texture.mMips && texture.mCompressedBlocks.empty();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mips ? kMipFilters[static_cast<int>(texture.mFilter)] : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.mWrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.mWrap));
    texture.mSamplerChanged = false;
}

}  // namespace veldrane
