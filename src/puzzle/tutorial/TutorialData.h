// The steps of the tutorial that some levels show, as a table built into the client.
#pragma once

#include "puzzle/board/BlockPoint.h"

#include <span>
#include <string_view>

namespace veldrane::TutorialData {

enum class ArrowDirection { Up, Down, RightUp, RightDown, Left, None, LeftUp, LeftDown };

// The step with which a level opens, and the one in which a new booster is handed out.
inline constexpr int kOpeningStep = 0;
inline constexpr int kBoosterStep = 2;

struct Tutorial {
    // The level, and the step within it.
    int num = 0;
    int step = 0;
    // The localised picture of the text.
    std::string_view message;
    // What the finger points at: "guide", "guide2", "shooter", "point", "switch", "bomb", "rainbow" or "rocket".
    std::string_view arrowType;
    // Darkens the screen around the second target.
    bool mIsMask = false;
    bool mIsFinger = true;
    // A tap anywhere closes the overlay.
    bool closeable = true;
    ArrowDirection arrowDirection = ArrowDirection::None;
    // Anything but "Small" shows no text.
    std::string_view popupType = "Small";
    std::string_view Title;
    // The targets of "point"; (-1, -1) is the shooter.
    std::span<const BlockPoint> points;
    // The height of the text's window.
    float mPosY = -250;
};

// Null when the level has no such step.
const Tutorial* GetTutorial(int num, int step);

}  // namespace veldrane::TutorialData
