// The reference for the launch figure: the least that opening the device and showing a picture can cost.
#include "bench/ProcessBench.h"
#include "platform/core/Files.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/render/gpu/GraphicsDevice.h"

#include <cstdlib>
#include <fstream>

namespace veldrane {
namespace {

// The client's own picture size.
constexpr int kWidth = 720;
constexpr int kHeight = 1280;

}  // namespace

Frame PictureOverScreen(Texture& texture) {
    Frame frame;
    constexpr std::array<Vec2, kQuadVertices> kCorners{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
    // Corners run from -1 to 1 and texture coordinates from 0 to 1: (-1 + 1) * 0.5 gives 0, and (1
    // + 1) * 0.5 gives 1.
    for (const Vec2& corner : kCorners)
        frame.vertices.push_back({corner, (corner + 1.0f) * 0.5f, Color32{255, 255, 255, 255}});
    // The batch holds only a pointer, so the texture must outlive the frame.
    frame.batches.push_back({{.texture = &texture}, 0, 1});
    return frame;
}

int DrawOnePicture(const std::string& saveAs) {
    // SDL reads this when its video starts, so it is set before the device is opened; the 1
    // replaces an inherited value.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Screen::SetSize(kWidth, kHeight);
    const auto texture = MakeAsset<Texture>(Image::Decode(Files::Read(VELDRANE_BENCH_PICTURE)));
    const Frame frame = PictureOverScreen(*texture);
    Files::Replace(saveAs,
                   GraphicsDevice::Get().DrawToImage(frame, Screen::Width(), Screen::Height()).EncodePng(false));
    // Read last, so that the peak covers decoding, drawing and saving. PeakOf finds the label in
    // the printed line and parses the number before "kB".
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(kPeakMemoryLabel)) fmt::print("{}\n", line);
    }
    return EXIT_SUCCESS;
}

}  // namespace veldrane
