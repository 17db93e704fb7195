// The score of one level, and what the current shot has earned so far. The puzzle controller owns it.
#pragma once

#include "platform/core/Maths.h"
#include "platform/core/Ref.h"

#include <array>
#include <vector>

namespace veldrane {

class BubbleWidget;

struct ComboPopScore {
    // The bonus factors, by combo.
    static constexpr std::array popComboMultiple{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    static constexpr std::array dropComboMultiple{2, 4, 6};

    int score = 0;
    // Written by the star bar.
    int star = 0;
    // One less than the number of shots in a row that burst bubbles, and that dropped some as well.
    int popCombo = -1;
    int dropCombo = -1;
    int dropCount = 0;

    // Of the current shot. The positions are in world space.
    int popScore = 0;
    int dropScore = 0;
    std::vector<Vec3> popComboPositions;
    std::vector<Vec3> dropComboPositions;
    // Reached and not finished yet. The turn waits until this is empty.
    std::vector<Ref<BubbleWidget>> matchBubbles;
};

}  // namespace veldrane
