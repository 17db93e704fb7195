// Turns the scene into batches at the Draw stage of every frame, with or without a display, and draws them when asked.
#pragma once

#include "platform/render/Image.h"

#include <functional>

namespace veldrane {

class Camera;
class Texture;
struct Frame;

struct DrawStats {
    int drawCalls = 0;
    int vertices = 0;
};

class Graphics {
public:
    // Of the last frame.
    static DrawStats Stats();
    static const Frame& LastFrame();

    // Whether something that was switched on used the texture in the last frame, in view or not.
    static bool IsTextureDrawn(const Texture& texture);
    // Changes whenever the set of those textures does.
    static int DrawCallCounter();

    // The three below need a graphics device but no display, and throw when there is none.
    // The whole screen as it stands now.
    static Image Capture();
    // What one camera sees now, on its background colour or on nothing. It brings the widgets' geometry up to date.
    static Image Snapshot(const Camera& camera, bool transparent = false);
    // Capture, as a PNG file.
    static void SaveScreenshot(const std::string& file);

    // Brings the widgets' geometry up to date and sends the device, when one is open, what drawing the screen as it
    // stands needs of its textures, drawing nothing: so a screen that has just opened costs its first frame no more
    // than any other.
    static void Prepare();

    // Is given each frame at its Draw stage, while all its textures still live.
    static void SetPresenter(std::function<void(const Frame&)> presenter);
};

}  // namespace veldrane
