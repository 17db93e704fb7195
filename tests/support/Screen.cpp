/*
 * Feeds touches to the input and runs frames after each, so a test can look at the result as soon
 * as the call returns. Taps and drags are built from the single touches, and captured pictures are
 * compared by colour with a tolerance.
 */
#include "support/Screen.h"

#include "platform/core/Files.h"
#include "platform/input/Input.h"

#include <cstdlib>

namespace veldrane {

void PrintTo(const Color32& color, std::ostream* out) {
    *out << fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

namespace test {
namespace {

// The channel that differs most decides: with a tolerance of 3, a red of 13 matches 10, but 14
// does not.
MATCHER_P2(IsNear, color, tolerance, "") {
    return std::max({std::abs(arg.r - color.r), std::abs(arg.g - color.g), std::abs(arg.b - color.b),
                     std::abs(arg.a - color.a)}) <= tolerance;
}

}  // namespace

void Press(Vec2 position, int finger) {
    InputFeed::TouchDown(finger, position);
    RunFrames();
}

void MoveTo(Vec2 position, int finger) {
    InputFeed::TouchMove(finger, position);
    RunFrames();
}

void Release(Vec2 position, int finger) {
    InputFeed::TouchUp(finger, position);
    RunFrames();
}

void Tap(Vec2 position, int finger) {
    Press(position, finger);
    Release(position, finger);
}

void Drag(Vec2 from, Vec2 to, int frames, int finger) {
    Press(from, finger);
    // With 10 frames the moves end at 0.1, 0.2 and so on up to 1.0, which is `to` itself.
    for (int frame = 1; frame <= frames; ++frame)
        MoveTo(glm::mix(from, to, static_cast<float>(frame) / frames), finger);
    Release(to, finger);
}

Image Screenshot(std::string_view name) {
    Image image = Graphics::Capture();
    if (const char* folder = std::getenv("VELDRANE_SCREENSHOTS")) {
        Files::MakeFolder(folder);
        Files::Replace(fmt::format("{}/{}.png", folder, name), image.EncodePng(false));
    }
    return image;
}

testing::Matcher<Color32> LooksLike(Color32 color, int tolerance) { return IsNear(color, tolerance); }

}  // namespace test
}  // namespace veldrane
