/*
 * Moves pixels between Image, whose first row is the bottom one, and SDL surfaces, whose first row
 * is the top one, so every copy between the two turns the rows over. Decoding inspects the bytes,
 * lets SDL_image make a surface and copies it row by row; encoding goes the other way and collects
 * the encoder's output in a string. Surfaces are owned by a smart pointer, so a throw on the way
 * frees them. Crop and Paste work on pixels alone and rely on IndexOf for their bounds.
 */
#include "platform/render/Image.h"

#include "platform/core/Error.h"
#include "platform/render/ImageFile.h"

#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace veldrane {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// SDL_image sets each decoder up at its first use, and counts its users without a lock; the pixel thread decodes while
// the main thread may. So all of them are set up once, before either uses one: whichever comes first does it while the
// other waits, and later uses find them ready and change nothing.
void SetUpDecoders() {
    static const int ready = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    (void)ready;
}

// Each surface that SDL returns passes through here, so a null becomes an error at once and the
// code after it need not test.
Surface Own(SDL_Surface* surface) {
    if (!surface) Fail("bad picture: {}", SDL_GetError());
    return {surface, &SDL_FreeSurface};
}

Surface Convert(const Surface& surface, SDL_PixelFormatEnum format) {
    return Own(SDL_ConvertSurfaceFormat(surface.get(), format, 0));
}

// Surfaces keep their top row first.
char* RowFromBottom(const Surface& surface, int y) {
    // Goes by the pitch and not the width, as SDL may pad its rows. With h = 4, y = 0 gives the
    // surface's row 3 and y = 3 its row 0.
    return static_cast<char*>(surface->pixels) + static_cast<size_t>(surface->h - 1 - y) * surface->pitch;
}

Surface ToSurface(const Image& image, bool withAlpha) {
    // An empty Image, 0x0, is refused here, before its pixels are indexed.
    Image::CheckSize(image.Width(), image.Height());
    // RGBA32 means the bytes r, g, b, a in memory on any machine, which is the layout of Color32,
    // so whole rows can be copied.
    Surface surface = Own(SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 32, SDL_PIXELFORMAT_RGBA32));
    const size_t width = image.Width();
    for (int y = 0; y < image.Height(); ++y) {
        std::memcpy(RowFromBottom(surface, y), &image.Pixels()[y * width], width * sizeof(Color32));
    }
    // Without alpha the colours stay as they are: they are not blended with a background.
    return withAlpha ? std::move(surface) : Convert(surface, SDL_PIXELFORMAT_RGB24);
}

// Runs an encoder, which returns 0 for success, on a stream that appends to a string.
template <class Encoder>
std::string Encode(Encoder encoder) {
    std::string bytes;
    SDL_RWops stream{};
    stream.hidden.unknown.data1 = &bytes;
    // Moves nothing, whatever is asked: it reports the length so far, which is the position of a
    // stream that only grows.
    stream.seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return std::ssize(*static_cast<std::string*>(self->hidden.unknown.data1));
    };
    stream.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of items written, not of bytes; fewer than asked would count as a
        // failure.
        return count;
    };
    if (encoder(&stream) != 0) Fail("cannot encode a picture: {}", SDL_GetError());
    return bytes;
}

}  // namespace

Image::Image(int width, int height, Color32 fill) : mWidth(width), mHeight(height) {
    // Comes before the allocation, so a negative side never reaches the size_t product.
    CheckSize(width, height);
    mPixels.assign(static_cast<size_t>(width) * height, fill);
}

void Image::CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) Fail("bad picture size {}x{}", width, height);
}

Image Image::Decode(std::string_view bytes) {
    SetUpDecoders();
    // Reads the stated size first, so a picture beyond kMaxSide is refused before the decoder
    // allocates anything for it.
    const ImageFile file = ImageFile::Inspect(bytes);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // SDL_TRUE hands the stream to the loader, which closes it on failure too.
    Surface surface = Own(IMG_LoadTyped_RW(stream, SDL_TRUE, file.isPng ? "PNG" : "JPG"));
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) surface = Convert(surface, SDL_PIXELFORMAT_RGBA32);
    // The loop below copies by the inspected size, so a smaller surface would be read past its
    // end.
    if (surface->w != file.width || surface->h != file.height) Fail("bad picture: it states two sizes");

    Image image(file.width, file.height);
    for (int y = 0; y < file.height; ++y) {
        std::memcpy(&image.mPixels[image.IndexOf(0, y)], RowFromBottom(surface, y), file.width * sizeof(Color32));
    }
    return image;
}

std::string Image::EncodePng(bool withAlpha) const {
    SetUpDecoders();
    const Surface surface = ToSurface(*this, withAlpha);
    return Encode([&](SDL_RWops* stream) { return IMG_SavePNG_RW(surface.get(), stream, SDL_FALSE); });
}

std::string Image::EncodeJpeg(int quality) const {
    SetUpDecoders();
    const Surface surface = ToSurface(*this, false);
    return Encode([&](SDL_RWops* stream) { return IMG_SaveJPG_RW(surface.get(), stream, SDL_FALSE, quality); });
}

Image Image::Crop(const RectInt& area) const {
    Image part(area.width, area.height);
    // Called only for its throw: when two opposite corners lie inside, so does the whole area. An
    // area without width or height has already failed in making the part.
    IndexOf(area.x, area.y);
    IndexOf(area.XMax() - 1, area.YMax() - 1);
    for (int y = 0; y < area.height; ++y) {
        std::copy_n(&mPixels[IndexOf(area.x, area.y + y)], area.width, &part.mPixels[part.IndexOf(0, y)]);
    }
    return part;
}

void Image::Paste(int x, int y, const Image& patch) {
    // Without this, an empty patch would check a corner at x - 1, y - 1 and throw at the origin.
    if (patch.IsEmpty()) return;
    // Both corners are checked before the first row is copied, so a patch that does not fit
    // changes nothing. The patch replaces what was there, alpha included.
    IndexOf(x, y);
    IndexOf(x + patch.mWidth - 1, y + patch.mHeight - 1);
    for (int row = 0; row < patch.mHeight; ++row) {
        std::copy_n(&patch.mPixels[patch.IndexOf(0, row)], patch.mWidth, &mPixels[IndexOf(x, y + row)]);
    }
}

// In a picture 10 wide, (3, 2) is 2 * 10 + 3 = 23. In an empty picture every position is outside.
size_t Image::IndexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) {
        Fail("pixel ({}, {}) lies outside a picture of {}x{}", x, y, mWidth, mHeight);
    }
    return static_cast<size_t>(y) * mWidth + x;
}

}  // namespace veldrane
