/*
 * Opens the one window and OpenGL ES 3 context of the program and turns a finished Frame into
 * pixels, on the window's surface or in an Image. Draw clears, sends all vertices in one go, then
 * issues one indexed call for each batch, in list order, since later quads blend over earlier
 * ones. The constructor leaves the frame's vertex array, its buffers and the blend state bound,
 * and the other methods rely on that instead of binding them again. Textures reach the device
 * through GpuTextures, either ahead of time or when a batch first binds them.
 */
#include "platform/render/gpu/GraphicsDevice.h"

#include "platform/core/ScopeExit.h"
#include "platform/render/Screen.h"
#include "platform/render/gpu/GpuTextures.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <bit>

// The leak checker asks this function what to pass over: Mesa loses an empty block for each shader that it compiles,
// and D-Bus one when the video system starts.
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libgallium\nleak:libdbus\n"; }

namespace veldrane {
namespace {

// Two triangles that share the diagonal from corner 0 to corner 2, so a quad's corners must come
// in order around its edge, as AddOverlays lists them.
constexpr std::array<GLuint, 6> kQuadIndices = {0, 1, 2, 2, 3, 0};

// Null until Open has a working context and a constructed device, so a failed Open leaves IsOpen
// false.
GraphicsDevice* gDevice = nullptr;

// The vertex calls take an offset into the bound buffer in the place of a pointer.
// NOLINTNEXTLINE(performance-no-int-to-ptr)
const void* BufferOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Bytes are normalized, so a colour channel of 255 reaches the shader as 1.0; floats pass
// unchanged.
void DescribeAttribute(GLuint attribute, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, size, type, type == GL_UNSIGNED_BYTE, sizeof(FrameVertex), BufferOffset(offset));
}

// Of the bound vertex array, from the bound buffer.
void DescribeAttributes() {
    DescribeAttribute(ShaderPrograms::kPosition, 2, GL_FLOAT, offsetof(FrameVertex, position));
    DescribeAttribute(ShaderPrograms::kUv, 2, GL_FLOAT, offsetof(FrameVertex, uv));
    DescribeAttribute(ShaderPrograms::kColor, 4, GL_UNSIGNED_BYTE, offsetof(FrameVertex, color));
}

// Clearing ignores the viewport but obeys the scissor box, which Draw depends on for its bars.
void ClearTo(const Color& color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Turns premultiplied pixels back into straight ones, rounding to nearest: a channel of 64 at
// alpha 128 gives (64 * 255 + 64) / 128 = 128. Added light can leave a channel above its alpha, so
// the result is capped at 255. Alpha 0 has nothing to divide by and is left as it is.
void Unmultiply(Image& image) {
    for (Color32& pixel : image.Pixels()) {
        if (pixel.a == 255 || pixel.a == 0) continue;
        for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
            *channel = static_cast<uint8_t>(std::min((*channel * 255 + pixel.a / 2) / pixel.a, 255));
        }
    }
}

}  // namespace

GraphicsDevice& GraphicsDevice::Open(const std::string& title, int width, int height) {
    if (gDevice) Fail("the graphics device is open already");
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first. No depth buffer is asked for, because the batcher has already sorted the quads.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }

    constexpr Uint32 kFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, kFlags);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        // Copied before the window is destroyed, since later SDL calls may replace the message.
        const std::string reason = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        Fail("OpenGL ES 3 is not available: {}", reason);
    }
    return *(gDevice = new GraphicsDevice(window, context));
}

// Opens a device without a visible display on first use. An explicit Open must therefore come
// before any Get, or it fails because a device is already open.
GraphicsDevice& GraphicsDevice::Get() {
    if (gDevice) return *gDevice;
    // With no window nobody reads events, so signals must keep their own effect.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The override priority makes this win over a driver chosen through the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot draw without a display: {}", SDL_GetError());
    // The size of the picture, so that a frame drawn into it costs what it would in a window.
    return Open("", Screen::Width(), Screen::Height());
}

bool GraphicsDevice::IsOpen() { return gDevice != nullptr; }

// In pixels, which on a high-density display can be more than the window's size in screen units.
glm::ivec2 GraphicsDevice::SurfaceSize() const {
    glm::ivec2 size{};
    SDL_GL_GetDrawableSize(mWindow, &size.x, &size.y);
    return size;
}

GraphicsDevice::GraphicsDevice(SDL_Window* window, void* context) : mWindow(window), mContext(context) {
    GLuint unseenVertices = 0;
    glGenVertexArrays(1, &mUnseenArray);
    glBindVertexArray(mUnseenArray);
    glGenBuffers(1, &unseenVertices);
    glBindBuffer(GL_ARRAY_BUFFER, unseenVertices);
    // All three corners lie beyond 1 on both axes, so the triangle is clipped away whole and
    // touches no pixel.
    const FrameVertex outside[] = {{.position = {2, 2}}, {.position = {3, 2}}, {.position = {2, 3}}};
    glBufferData(GL_ARRAY_BUFFER, sizeof outside, outside, GL_STATIC_DRAW);
    DescribeAttributes();

    // There is one of each for the frames, so they stay bound.
    GLuint buffers[2] = {};
    glGenVertexArrays(1, &mFrameArray);
    glBindVertexArray(mFrameArray);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    // The index buffer binding belongs to the bound vertex array, unlike the GL_ARRAY_BUFFER
    // binding, so mFrameArray must be bound here and whenever SendVertices fills the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    DescribeAttributes();

    // Sampled as pictures are, so that drawing without a picture needs no code of its own from the driver, and
    // drawing with it unseen makes the code that pictures use.
    const Color32 white;
    glGenTextures(1, &mWhiteTexture);
    glBindTexture(GL_TEXTURE_2D, mWhiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    // For premultiplied colours: alpha 1 replaces what is below, and alpha 0 adds light to it, so
    // both kinds share one blend state and can share a batch.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GraphicsDevice::UseIdleTime(ShaderPrograms::Clock::time_point until) {
    mPrograms.BuildAhead(until, [this](const BatchState& state) { DrawUnseen(state); });
}

void GraphicsDevice::Draw(const Frame& frame, const RectInt& viewport) {
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // With a viewport at x = 100, the whole surface is cleared to black first, then the scissor
    // keeps the background and the quads inside the picture.
    const bool hasBars = viewport.x > 0 || viewport.y > 0;
    if (hasBars) {
        ClearTo(kBlack);
        glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
        glEnable(GL_SCISSOR_TEST);
    }
    ClearTo(frame.background);
    SendVertices(frame);
    for (const Batch& batch : frame.batches) DrawBatch(batch);
    if (hasBars) glDisable(GL_SCISSOR_TEST);
}

Image GraphicsDevice::DrawToImage(const Frame& frame, int width, int height) {
    Image image(width, height);
    GLuint target = 0;
    GLuint storage = 0;
    glGenFramebuffers(1, &target);
    glGenRenderbuffers(1, &storage);
    // Deleting the bound framebuffer also returns drawing to the default one.
    const ScopeExit release([&] {
        glDeleteFramebuffers(1, &target);
        glDeleteRenderbuffers(1, &storage);
    });
    glBindRenderbuffer(GL_RENDERBUFFER, storage);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, storage);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Fail("cannot draw a picture of {}x{}", width, height);
    }

    Draw(frame, {0, 0, width, height});
    // Four bytes a pixel meet the default row alignment at any width, so the rows arrive without
    // padding.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    if (frame.background.a < 1) Unmultiply(image);
    return image;
}

// Binds for the side effect of sending: an unfinished upload is completed here, so that DrawBatch
// need not do it midway through drawing.
void GraphicsDevice::SendTextures(const Frame& frame) {
    for (const Batch& batch : frame.batches) {
        for (Texture* texture :
             {batch.state.clipMask.Get(), batch.state.secondTexture.Get(), batch.state.texture.Get()})
            if (texture) GpuTextures::Bind(*texture);
    }
}

void GraphicsDevice::SendVertices(const Frame& frame) {
    // Giving the buffer new storage lets the device go on reading the last frame's.
    glBufferData(GL_ARRAY_BUFFER, std::ssize(frame.vertices) * sizeof(FrameVertex), frame.vertices.data(),
                 GL_STREAM_DRAW);

    const size_t quads = frame.vertices.size() / kQuadVertices;
    // The indices depend only on a quad's number, so they are rebuilt only when a frame outgrows
    // them. Rounding up to a power of two keeps that rare: 5 quads make indices for 8.
    if (quads <= mIndexedQuads) return;
    mIndexedQuads = std::bit_ceil(quads);
    std::vector<GLuint> indices;
    indices.reserve(mIndexedQuads * kQuadIndices.size());
    for (GLuint quad = 0; quad < mIndexedQuads; ++quad) {
        // Quad 1 gets 4, 5, 6, 6, 7, 4.
        for (const GLuint corner : kQuadIndices) indices.push_back(quad * kQuadVertices + corner);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(indices) * sizeof(GLuint), indices.data(), GL_STATIC_DRAW);
}

void GraphicsDevice::DrawBatch(const Batch& batch) {
    const BatchState& state = batch.state;
    mPrograms.Use(state);
    if (state.clipMask) BindTexture(ShaderPrograms::kClipMaskUnit, state.clipMask.Get());
    // A masked shader samples this unit even without a mask, so it gets the white texture instead
    // of whatever an earlier batch left there.
    if (state.secondTexture || state.kind == ShaderKind::Masked) {
        BindTexture(ShaderPrograms::kSecondUnit, state.secondTexture.Get());
    }
    BindTexture(ShaderPrograms::kMainUnit, state.texture.Get());
    // A quad takes 6 indices of 4 bytes, so a batch of 2 quads from quad 3 draws 12 indices from
    // byte 72.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * kQuadIndices.size()), GL_UNSIGNED_INT,
                   BufferOffset(batch.firstQuad * sizeof kQuadIndices));
}

// Draws with the program that is current, and binds the frame's array again afterwards, because
// SendVertices and DrawBatch expect it.
void GraphicsDevice::DrawUnseen(const BatchState& state) {
    BindTexture(ShaderPrograms::kMainUnit, state.texture.Get());
    glBindVertexArray(mUnseenArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(mFrameArray);
}

void GraphicsDevice::BindTexture(ShaderPrograms::TextureUnit unit, Texture* texture) const {
    // The unit must be active before GpuTextures::Bind, which binds to the active one and may also
    // upload through it.
    glActiveTexture(GL_TEXTURE0 + unit);
    if (texture) {
        GpuTextures::Bind(*texture);
    } else {
        glBindTexture(GL_TEXTURE_2D, mWhiteTexture);
    }
}

}  // namespace veldrane
