// The picture that the game draws, in pixels from the bottom left. A window only scales it, so its size does not
// follow the window's.
#pragma once

namespace veldrane {

class Screen {
public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    static int Width() { return mWidth; }
    static int Height() { return mHeight; }
    // That of a phone, whatever the monitor, so that distances meant for fingers scale with the picture.
    static float Dpi();

    // Throws for a size that cannot be drawn.
    static void SetSize(int width, int height);
    // Changes with each new size: keep the last one seen to notice a resize.
    static int SizeVersion() { return mSizeVersion; }

private:
    static inline int mWidth = kDefaultWidth;
    static inline int mHeight = kDefaultHeight;
    static inline int mSizeVersion = 1;
};

}  // namespace veldrane
