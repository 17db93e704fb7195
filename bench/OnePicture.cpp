#include "bench/ProcessBench.h"
#include "platform/core/Files.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/render/gpu/GraphicsDevice.h"

#include <GLES3/gl3.h>

#include <cstdlib>

namespace veldrane {

int DrawOnePicture() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto texture = MakeAsset<Texture>(Image::Decode(Files::Read(VELDRANE_BENCH_PICTURE)));
    Frame frame;
    constexpr std::array<Vec2, kQuadVertices> kCorners{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
    for (const Vec2& corner : kCorners)
        frame.vertices.push_back({corner, (corner + 1.0f) * 0.5f, Color32{255, 255, 255, 255}});
    frame.batches.push_back({{.texture = texture.Get()}, 0, 1});
    GraphicsDevice::Get().Draw(frame, {0, 0, Screen::Width(), Screen::Height()});
    glFinish();
    return EXIT_SUCCESS;
}

}  // namespace veldrane
