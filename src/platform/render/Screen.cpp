/*
 * Keeps the picture's size and derives a density from its height.
 */
#include "platform/render/Screen.h"

#include "platform/render/Image.h"

namespace veldrane {

float Screen::Dpi() {
    constexpr float kDefaultDpi = 320;
    // 320 at a height of 1280, 480 at 1920.
    return kDefaultDpi * mHeight / kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
    Image::CheckSize(width, height);
    // The version stays, so nobody sees a resize.
    if (width == mWidth && height == mHeight) return;
    mWidth = width;
    mHeight = height;
    ++mSizeVersion;
}

}  // namespace veldrane
