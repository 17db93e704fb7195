/*
 * Stores the layer row by row in one vector, so whole rows can be handed out as a single span.
 */
#include "puzzle/board/BubbleLayer.h"

#include "platform/core/Error.h"

namespace veldrane {

Ref<BubbleWidget>& BubbleLayer::At(int x, int y) {
    if (!HasSlot(x, y)) Fail("cell [{},{}] is outside the board ({} x {})", x, y, mWidth, mHeight);
    return mCells[Index(x, y)];
}

std::span<const Ref<BubbleWidget>> BubbleLayer::Rows(int first, int end) const {
    first = std::clamp(first, 0, mHeight);
    // Clamping against `first` turns a reversed or outside range into an empty span, so IsRowEmpty
    // is true for a missing row.
    end = std::clamp(end, first, mHeight);
    return std::span(mCells).subspan(Index(0, first), Index(0, end - first));
}

bool BubbleLayer::IsRowEmpty(int y) const {
    return std::ranges::none_of(Rows(y, y + 1), [](const Ref<BubbleWidget>& cell) { return static_cast<bool>(cell); });
}

void BubbleLayer::Reset(int width, int height) {
    mWidth = width;
    // Without this, Grow's resize would keep the old bubbles.
    mCells.clear();
    Grow(height);
}

void BubbleLayer::Grow(int height) {
    mHeight = height;
    mCells.resize(Index(0, height));
}

}  // namespace veldrane
