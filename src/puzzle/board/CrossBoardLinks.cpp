// What still hangs from an anchor. The search keeps its marks in the bubbles' states, Link and Unlink.
#include "boardview/bubble/BubbleWidget.h"
#include "puzzle/board/CrossBoard.h"

namespace veldrane {
namespace {

bool IsBrokenPlaceholder(const BubbleWidget& bubble) {
    return BubbleKinds::IsBoxingBubble(bubble.mBubbleInfo.t) && bubble.mBrokenState == BrokenState::Damage;
}

}  // namespace

bool CrossBoard::IsRoped(const BubbleWidget& bubble) const {
    const BubbleWidget* cover = GetCover(bubble.GetIsPoint());
    return cover && IsCoverFixedType(*cover);
}

bool CrossBoard::IsAnchor(const BubbleWidget& bubble) const {
    // Not only a settled one: a bubble that survived this turn's reach still has that state.
    if (bubble.mBubbleInfo.y == 0 && bubble.mBubbleState != BubbleState::Match) return true;
    return IsRoped(bubble) || IsOneOf<BubbleType::BoxingAI, BubbleType::Worm, BubbleType::Cloud>(bubble.mBubbleInfo.t);
}

void CrossBoard::MarkAnchors(BubbleList& anchors, Cells cells) const {
    for (const Ref<BubbleWidget>& cell : cells) {
        BubbleWidget* bubble = cell.Get();
        if (!bubble) continue;
        if (IsAnchor(*bubble)) {
            bubble->mBubbleState = BubbleState::Link;
            anchors.Add(bubble);
        } else if (bubble->mBubbleState != BubbleState::Match) {
            bubble->mBubbleState = BubbleState::Unlink;
        }
    }
}

void CrossBoard::SpreadLinks(BubbleList& anchors) const {
    for (int i = 0; i < anchors.Count(); ++i) {
        BubbleWidget& anchor = *anchors[i];
        PointList points;
        BubblesFooter::GetNeighborPoints(anchor.GetIsPoint(), points);
        bool isAlone = true;
        for (const BlockPoint point : points) {
            BubbleWidget* neighbor = Get(point);
            if (!neighbor || IsBrokenPlaceholder(*neighbor)) continue;
            isAlone = false;
            if (neighbor->mBubbleState != BubbleState::Unlink) continue;
            neighbor->mBubbleState = BubbleState::Link;
            anchors.Add(neighbor);
        }
        // A rope holds others up, but not a bubble on its own.
        if (isAlone && IsRoped(anchor)) anchor.mBubbleState = BubbleState::Unlink;
    }
}

void CrossBoard::GetUnLinkBubble(BubbleList& unLinkList, int parkingY) {
    const Cells cells = grid.Rows(0, ScanEnd(grid, parkingY));
    BubbleList anchors;
    MarkAnchors(anchors, cells);
    SpreadLinks(anchors);
    for (const Ref<BubbleWidget>& cell : cells) {
        BubbleWidget* bubble = cell.Get();
        if (!bubble || bubble->mBubbleState == BubbleState::Match) continue;
        if (bubble->mBubbleState == BubbleState::Unlink) unLinkList.Add(bubble);
        bubble->mBubbleState = BubbleState::Stay;
    }
}

}  // namespace veldrane
