// A level's conditions in the form that the level editor shows them.
#pragma once

#include "puzzle/level/BubbleCodes.h"

#include <vector>

namespace veldrane {

enum class EditClearType : uint8_t { AllBurst, CollectRubberDuck, Spinner };

struct EditBoardConditions {
    // The conditions of a new level. Only `rubberDuckCount` keeps its value.
    void Init();

    int rubberDuckCount = 0;
    bool isSpinner = false;
    int move = 40;
    std::vector<BubbleColor> color;
    std::vector<int> starCount{0, 0, 0};
    std::vector<BubbleColor> fixedBubble;
    EditClearType clearType = EditClearType::AllBurst;
};

}  // namespace veldrane
