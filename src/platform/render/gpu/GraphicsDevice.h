// The OpenGL ES 3 context, and the drawing of frames with it. It is opened once and lasts as long as the process, so
// textures may end in any order.
#pragma once

#include "platform/render/gpu/ShaderPrograms.h"

struct SDL_Window;

namespace veldrane {

class GraphicsDevice {
public:
    // Makes a window, still hidden, with the context on it. The video system must be running.
    static GraphicsDevice& Open(const std::string& title, int width, int height);
    // The open device; with none, it opens one that needs no display, of the screen's size. Both throw when they
    // cannot.
    static GraphicsDevice& Get();
    static bool IsOpen();

    SDL_Window* NativeWindow() const { return mWindow; }
    // In pixels, of what `Draw` draws into.
    glm::ivec2 SurfaceSize() const;

    // Into that part of the window, with black around it. The caller swaps.
    void Draw(const Frame& frame, const RectInt& viewport);
    Image DrawToImage(const Frame& frame, int width, int height);
    // Whatever the device lacks of the frame's textures, as drawing it would send; it draws nothing.
    void SendTextures(const Frame& frame);
    // Work that spares later frames, for as long as it fits before `until`: for a frame that would only wait.
    void UseIdleTime(ShaderPrograms::Clock::time_point until);
    size_t ProgramCount() const { return mPrograms.BuiltCount(); }

private:
    GraphicsDevice(SDL_Window* window, void* context);

    void SendVertices(const Frame& frame);
    void DrawBatch(const Batch& batch);
    void DrawUnseen(const BatchState& state);
    void BindTexture(ShaderPrograms::TextureUnit unit, Texture* texture) const;

    SDL_Window* mWindow;
    [[maybe_unused]] void* mContext;
    ShaderPrograms mPrograms;
    unsigned mFrameArray = 0;
    // A triangle wholly outside the picture, laid out as a frame's vertices are.
    unsigned mUnseenArray = 0;
    unsigned mWhiteTexture = 0;
    size_t mIndexedQuads = 0;
};

}  // namespace veldrane
