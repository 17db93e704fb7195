// What has come loose from the board and waits to leave it, sorted by how it will go.
#pragma once

#include "platform/core/Ref.h"

#include <vector>

namespace veldrane {

class BubbleWidget;

struct LooseBubbles {
    // A bubble, and what stood on its cell and falls with it.
    struct Fall {
        Ref<BubbleWidget> bubble;
        Ref<BubbleWidget> cover;
        Ref<BubbleWidget> creator;
    };

    void Clear() {
        mDropBubbles.clear();
        mWingBubbles.clear();
        mItemPlusBubbles.clear();
    }

    std::vector<Fall> mDropBubbles;
    // Wings and creatures, which fly to free cells.
    std::vector<Ref<BubbleWidget>> mWingBubbles;
    // Collectables, which fly to their counters.
    std::vector<Ref<BubbleWidget>> mItemPlusBubbles;
};

}  // namespace veldrane
