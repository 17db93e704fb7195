/*
 * Draws an SVG source into an image by way of a folder of cached PNG files. Draw first puts the
 * includes in, then fills the placeholders, so included files may use placeholders too. The
 * finished text names the cached file, and rsvg-convert runs just when that file does not exist
 * yet. The colours under transparent edges are changed after decoding, so the cache keeps the
 * converter's own output.
 */
#include "Rasteriser.h"

#include "Placeholders.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace veldrane::packer {
namespace {

constexpr std::string_view kIncludeOpen = "<!-- include ";
constexpr std::string_view kIncludeClose = "-->";
constexpr int kMaxIncludeDepth = 16;

// Names are relative to the folder of the file that includes them. The depth is what ends a circle
// of includes: the 17th level below the first file fails.
std::string ReadWithIncludes(const std::filesystem::path& file, int depth) {
    if (depth > kMaxIncludeDepth) Fail("{} includes itself", file.string());
    std::string svg = Files::Read(file);
    for (size_t open = svg.find(kIncludeOpen); open != std::string::npos; open = svg.find(kIncludeOpen, open)) {
        const size_t name = open + kIncludeOpen.size();
        const size_t close = svg.find(kIncludeClose, name);
        if (close == std::string::npos) Fail("an include is not closed");
        const std::string included =
            ReadWithIncludes(file.parent_path() / Trim(svg.substr(name, close - name)), depth + 1);
        // The search resumes at the same place, but the text put there has had its own includes
        // replaced already.
        svg.replace(open, close + kIncludeClose.size() - open, included);
    }
    return svg;
}

void Convert(std::string svgFile, std::string pngFile) {
    std::string program = "rsvg-convert";
    std::string option = "--output";
    // The argument list needs changeable texts, hence the parameters taken by value, and a null at
    // its end.
    char* const arguments[] = {program.data(), option.data(), pngFile.data(), svgFile.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        Fail("cannot run {}", program);
    int status = 0;
    // The status is not 0 for a bad exit code and for a death by signal alike.
    if (waitpid(child, &status, 0) != child || status != 0) Fail("{} could not draw it", program);
}

// Filtering mixes a visible pixel with its invisible neighbours, so these take its colour instead of staying black.
void SpreadColourUnderEdges(Image& image) {
    const int width = image.Width();
    const int height = image.Height();
    Color32* const pixels = image.Pixels().data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color32& pixel = pixels[y * width + x];
            if (pixel.a > 0) continue;
            Color32 strongest = pixel;
            // This counts over a square of 3 by 3: 0 is the neighbour at (-1, -1), 4 the pixel
            // itself and 5 the one at (1, 0).
            for (int near = 0; near < 9; ++near) {
                const int nx = x + near % 3 - 1;
                const int ny = y + near / 3 - 1;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                if (pixels[ny * width + nx].a > strongest.a) strongest = pixels[ny * width + nx];
            }
            // The alpha stays 0, so a pixel coloured here is never a source for the next one, and
            // the image can be changed in place.
            pixel = {strongest.r, strongest.g, strongest.b, 0};
        }
    }
}

}  // namespace

Rasteriser::Rasteriser(std::string cacheFolder) : mCacheFolder(std::move(cacheFolder)) {
    Files::MakeFolder(mCacheFolder);
}

Image Rasteriser::Draw(const std::string& svgFile, const Json& vars) const {
    try {
        const std::string svg = FillText(ReadWithIncludes(svgFile, 0), vars);
        // A change in an include or in a value changes the text and with it this name, so an
        // outdated picture is simply no longer found.
        const std::string cached =
            fmt::format("{}/{:016x}-{}.png", mCacheFolder, std::hash<std::string>{}(svg), svg.size());
        if (!Files::Exists(cached)) {
            // Two threads may be drawing the same picture.
            const std::string scratch = fmt::format("{}.{}", cached, gettid());
            const ScopeExit tidy([&] { unlink((scratch + ".svg").c_str()); });
            Files::Replace(scratch + ".svg", svg);
            Convert(scratch + ".svg", scratch);
            // The picture gets its final name once it is complete, so another thread that finds
            // the file does not read half of it.
            std::filesystem::rename(scratch, cached);
        }
        Image image = Image::Decode(Files::Read(cached, Files::kAnySize));
        SpreadColourUnderEdges(image);
        return image;
    } catch (const ClientException& error) {
        Fail("{}: {}", std::filesystem::path(svgFile).filename().string(), error.what());
    }
}

}  // namespace veldrane::packer
