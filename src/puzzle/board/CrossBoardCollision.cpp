// What a shot touches on its way.
#include "boardview/bubble/BubbleWidget.h"
#include "puzzle/board/CrossBoard.h"

namespace veldrane {
namespace {

// In column pitches. Less than a whole one, so that a shot slips through a gap that it would only graze.
constexpr float kTouchDistance = 0.58f;

}  // namespace

// The position is given in the space of TopSticker. It goes out to world space and back into the
// board's own, because the coordinate counts cells from the board's transform.
BlockPoint CrossBoard::GetPointAt(const Vec3& position) const {
    const Vec3 local = GetTransform().InverseTransformPoint(TopSticker->GetTransform().TransformPoint(position));
    return BubblesFooter::coordinate.WorldToPuzzle(local, true);
}

Vec3 CrossBoard::GetStickerPosition(const Transform& object) const {
    return TopSticker->GetTransform().InverseTransformPoint(object.Position());
}

// Tests just the cell under the middle of the segment and its neighbours, so a segment has to be
// short: a bubble near the far end of a long one is not among the candidates. Bubbles in any state
// but Stay or Fly are let through.
void CrossBoard::GetTouchedBubbles(BubbleList& list, const Vec3& startPos, const Vec3& endPos) const {
    const BlockPoint middle = GetPointAt((startPos + endPos) * 0.5f);
    PointList candidates;
    BubblesFooter::GetNeighborPoints(middle, candidates);
    candidates.Add(middle);

    // With a zoom of 1 and a PixelF of 56 the reach is 56 * 0.58, about 32.5.
    const float reach = BubblesFooter::zoom * BubblesFooter::PixelF * kTouchDistance;
    for (const BlockPoint point : candidates) {
        BubbleWidget* bubble = Get(point);
        if (!bubble || !IsSettled(*bubble)) continue;
        const Vec3 position = GetStickerPosition(bubble->GetTransform());
        if (BubblesFooter::GetDistancePointToLine(position, startPos, endPos) <= reach) list.Add(bubble);
    }
}

bool CrossBoard::IsCollidingBubble(const Vec3& startPos, const Vec3& endPos) const {
    BubbleList touched;
    GetTouchedBubbles(touched, startPos, endPos);
    return std::ranges::any_of(touched, [this](const Ref<BubbleWidget>& bubble) {
        // The cover counts here: a gold coin under a cover other than a rope does stop the shot.
        return !IsOvergoType(GetCover(bubble->GetIsPoint()), *bubble) && !bubble->GetIsGhostDisable();
    });
}

// On true the list may already hold bubbles met before the one that blocks. They come in the order
// of the candidates, not along the path.
bool CrossBoard::GetCollidingArea(BubbleList& list, const Vec3& startPos, const Vec3& endPos) const {
    BubbleList touched;
    GetTouchedBubbles(touched, startPos, endPos);
    for (const Ref<BubbleWidget>& bubble : touched) {
        if (!IsOvergoType(nullptr, *bubble)) return true;
        list.Add(bubble);
    }
    return false;
}

}  // namespace veldrane
