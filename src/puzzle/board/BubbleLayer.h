// One layer of the board's cells. It only refers to its bubbles: clearing a cell recycles nothing.
#pragma once

#include "platform/core/Ref.h"
#include "puzzle/board/BlockPoint.h"

#include <span>
#include <vector>

namespace veldrane {

class BubbleWidget;

class BubbleLayer {
public:
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // A shifted row has a slot for its missing last cell too.
    bool HasSlot(int x, int y) const { return x >= 0 && x < mWidth && y >= 0 && y < mHeight; }

    // Throws outside the layer.
    Ref<BubbleWidget>& At(int x, int y);
    Ref<BubbleWidget>& At(BlockPoint point) { return At(point.x, point.y); }
    // None outside the layer.
    Ref<BubbleWidget> Peek(int x, int y) const { return HasSlot(x, y) ? mCells[Index(x, y)] : nullptr; }
    // The slots of rows `first` up to `end`, row by row from the left; rows that do not exist are left out.
    std::span<const Ref<BubbleWidget>> Rows(int first, int end) const;
    bool IsRowEmpty(int y) const;

    // Leaves every cell empty.
    void Reset(int width, int height);
    void Grow(int height);

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x);
    }

    int mWidth = 0;
    int mHeight = 0;
    std::vector<Ref<BubbleWidget>> mCells;
};

}  // namespace veldrane
