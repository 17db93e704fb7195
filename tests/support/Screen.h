// The screen as a test uses it: touching it, and looking at it.
#pragma once

#include "platform/render/Graphics.h"
#include "support/Engine.h"

namespace veldrane {

void PrintTo(const Color32& color, std::ostream* out);

namespace test {

// Each takes screen pixels from the bottom left, and runs the frames in which the game sees the touch.
void Press(Vec2 position, int finger = 0);
void MoveTo(Vec2 position, int finger = 0);
void Release(Vec2 position, int finger = 0);
void Tap(Vec2 position, int finger = 0);
// Presses, moves evenly over that many frames, and releases.
void Drag(Vec2 from, Vec2 to, int frames = 10, int finger = 0);

// Draws the screen. When VELDRANE_SCREENSHOTS names a folder, the picture is also saved there, as `name`.png.
Image Screenshot(std::string_view name);

// Matches a Color32 whose channels are all that close.
testing::Matcher<Color32> LooksLike(Color32 color, int tolerance = 3);

}  // namespace test
}  // namespace veldrane
