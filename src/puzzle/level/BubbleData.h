// The records of a level package, as the level editor writes them and the game reads them.
#pragma once

#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "puzzle/board/BlockPoint.h"
#include "puzzle/level/BubbleCodes.h"

#include <vector>

namespace veldrane::BubbleData {

// One item of the board. In a file rows count from the bottom; on the board row 0 is the top.
struct Bubble {
    static void Describe(Type<Bubble>& type);

    BlockPoint Point() const { return {x, y}; }
    bool operator==(const Bubble&) const = default;

    int x = 0;
    int y = 0;
    // A ColorCode, or the shape of wood and ice.
    int c = 0;
    // A BubbleType.
    int t = 0;
};

struct BoardCondition {
    static void Describe(Type<BoardCondition>& type);

    // What random bubbles and the shooter draw from.
    std::vector<int> color;
    // The colours of the first shots.
    std::vector<int> startColor;
    std::vector<int> starScore;
    int moveCount = 40;
};

struct LEVEL {
    static void Describe(Type<LEVEL>& type);

    std::string key;
    // The position in the package, from 0.
    int num = 0;
    // Only its gatekeepers can clear such a level.
    bool isSpinner = false;
    // Above 0 for a level that is cleared when its gatekeepers are gone. Loading the level counts them anew.
    int rubberDuckCount = 0;
    std::vector<Bubble> bubbles;
    std::vector<Bubble> covers;
    std::vector<Bubble> creators;
    BoardCondition boardCondition;
};

struct PACKAGE {
    int GetCount() const { return static_cast<int>(levels.size()); }
    bool IsValidLevel(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<LEVEL> levels;
};

// A package's text is {"target": [levels]}.
struct Json {
    // Throws for a malformed text.
    static std::vector<LEVEL> Deserialize(std::string_view text);
    static std::string Serialize(std::vector<LEVEL> levels, JsonStyle style = JsonStyle::Indented);
};

}  // namespace veldrane::BubbleData
