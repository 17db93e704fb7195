/*
 * Drives the centring mode, in which the end of a drag springs a slot to the pager's origin and
 * reports its page. FindClosestSlot reads the drag's direction from where the last centred slot
 * now lies, ScanForClosest searches that side, and CenterOn moves the view. mCenterOnLastIndex
 * carries over from one release to the next and is a position in mPagedSlots.
 */
#include "foundation/FWDebugUtil.h"
#include "ui/scroll/K7UIScrollEndless.h"
#include "ui/scroll/K7UIScrollView.h"
#include "ui/scroll/ScrollSurface.h"

namespace veldrane {

void K7UIScrollEndless::SetCenterOnChild(bool centring) {
    K7UIScrollView& view = *mScroll;
    mCenterOnChild = centring;
    view.onDragFinished = nullptr;
    if (centring) view.onDragFinished = Weakly(&K7UIScrollEndless::OnMomentumFinished);
}

void K7UIScrollEndless::SetCenterOnIndex(int item) {
    const bool isSlot = item >= 0 && item < SlotCount();
    mCenterOnLastIndex = isSlot ? item : kNoSlot;
    if (SlotCount() < PAGING_NUM) return FWDebugUtil::Log("No support SetCenterOnIndex");
    if (isSlot) CenterOn(Slot(item));
}

void K7UIScrollEndless::OnMomentumFinished() {
    const int closest = FindClosestSlot();
    if (closest == kNoSlot) return;
    mCenterOnLastIndex = closest;
    CenterOn(Slot(closest));
}

int K7UIScrollEndless::FindClosestSlot() const {
    // The last slot that has an item, or -1 without items or slots.
    const int last = std::clamp(PAGING_NUM, 0, SlotCount()) - 1;
    if (side == Side::VerticalBottom || last < 0) return kNoSlot;

    const bool vertical = side == Side::Vertical;
    const int previous = mCenterOnLastIndex;
    if (previous == kNoSlot || previous >= SlotCount()) return ScanForClosest(0, vertical ? 0 : last, 1, false);

    // Only the side that the drag went to is searched, and a drag beyond the gap always leaves the page it was on.
    const float place = Slot(previous).GetTransform().LocalPosition()[Axis()];
    // With a gap of 27, a slot 27.9 away can be chosen again and one 28 away cannot, except at
    // either end, where the clamp below returns to it.
    const int skip = FloorToInt(std::abs(place)) <= mSegSurf ? 0 : 1;
    // A Horizontal slot now at -50 was dragged left, and a Vertical one at 50 was dragged up; both
    // lead to later pages.
    const bool towardsLater = (std::floor(place) > 0) == vertical;
    if (!towardsLater) return ScanForClosest(std::max(previous - skip, 0), 0, -1, false);
    return ScanForClosest(skip == 0 ? previous : std::min(previous + skip, last), last, 1, vertical);
}

int K7UIScrollEndless::ScanForClosest(int first, int last, int step, bool includeHidden) const {
    int closest = kNoSlot;
    float closestDistance = 0;
    // Multiplying by the step lets one condition serve both directions.
    for (int i = first; (last - i) * step >= 0; i += step) {
        const ScrollSurface& slot = Slot(i);
        if (!includeHidden && !slot.GetGameObject().ActiveInHierarchy()) continue;
        const float distance = std::floor(std::abs(slot.GetTransform().LocalPosition()[Axis()]));
        if (closest == kNoSlot || distance < closestDistance) {
            closest = i;
            closestDistance = distance;
        }
    }
    return closest;
}

void K7UIScrollEndless::CenterOn(const ScrollSurface& slot) {
    mScroll->SetCurrentMomentum(Vec3(0));
    mScroll->SpringBy(-slot.GetTransform().LocalPosition());
    // Calls a copy, because the script may clear or replace the callback while it runs.
    if (const OnDragPageID report = onDragingPage) report(slot.gid());
}

}  // namespace veldrane
