// How the puzzle gives bubbles back to their pool. A level can be ended at any moment, so the same bubble may be
// reached from several sides: giving one back twice does nothing.
#pragma once

namespace veldrane {

class BubbleWidget;
class GameObject;

// Null is fine.
void RecycleBubble(BubbleWidget* bubble);
// Every bubble that is a child of `parent`, with its tweens ended unfinished.
void RecycleBubblesUnder(GameObject* parent);

}  // namespace veldrane
