/*
 * Resets a level's editor conditions in one assignment; members it does not name return to their
 * defaults, so move becomes 40.
 */
#include "puzzle/level/EditBoardConditions.h"

namespace veldrane {

void EditBoardConditions::Init() {
    using enum BubbleColor;
    *this = {.rubberDuckCount = rubberDuckCount,
             .color = {Red, Green, Blue, Yellow, Pink, Orange, Cyan},
             .fixedBubble = {Red, Green, Blue, Yellow, Pink}};
}

}  // namespace veldrane
