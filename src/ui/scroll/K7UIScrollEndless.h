// The content of a scroll view as a pager: a fixed ring of slots shows any number of items, because a slot that leaves
// the view at one end takes the next item at the other. In centring mode every item has its own slot, and a release
// springs to the nearest one.
#pragma once

#include "ui/scroll/ScrollContent.h"

namespace veldrane {

class ScrollSurface;

class K7UIScrollEndless final : public ScrollContent {
public:
    // Items run left to right, top to bottom, and bottom to top.
    enum class Side : uint8_t { Horizontal, Vertical, VerticalBottom };
    using OnDragPageID = std::function<void(int page)>;

    static void Describe(Type<K7UIScrollEndless>& type);

    // ---- Setting up: ForceAwake, Init, SetCapacity.

    // Hooks it up to the view above it.
    void ForceAwake();
    // Makes the slots, all hidden.
    void Init();
    // Sets the number of items and shows the slots that have one.
    void SetCapacity(int maxCount);
    int Capa() const { return mArrangeCapacity; }
    bool disableDragIfNoPaged() const { return PAGING_NUM <= 0; }
    // In the order they were made.
    const std::vector<Ref<ScrollSurface>>& GetTab() const { return mPagedSlots; }

    // ---- Moving.

    // Every slot goes back to its first place and item. What is hidden stays so.
    void ResetPosition();
    // Jumps so that the item sits at the pager's origin, as far as the panel allows.
    void RestrainScroll(int index);
    // As a turn of the wheel.
    void SetDragScroll(float delta);
    // The view's momentum amount. Throws without a view.
    void SetDragMomentum(float value);
    // Recycles slots for what has been moved since the last time. The view calls it with its panel's clip region.
    void MoveDrag(const Vec4& clipRange);

    // ---- Centring (K7UIScrollEndlessCentring.cpp).

    bool centerOnChild() const { return mCenterOnChild; }
    // Throws without a view.
    void SetCenterOnChild(bool centring);
    // Springs to the slot and reports its page. Only when every item has a slot.
    void SetCenterOnIndex(int item);
    // A drag that ends within this many pixels of the last page may come back to it.
    int GapOnSurf() const { return mSegSurf; }
    void SetGapOnSurf(int pixels) { mSegSurf = pixels; }

    // Empties the page callback, which lets go of the script function that it holds.
    void ClearScriptFunc() { onDragingPage = nullptr; }
    void OnDestroy() override { ClearScriptFunc(); }

    Side side = Side::Horizontal;
    // One slot. It carries a ScrollSurface.
    AssetRef<GameObject> PrefabSurf;
    int spacing = 210;
    // How many slots Init makes, and how many items there are.
    int SURFACE_NUM = 0;
    int PAGING_NUM = 5;
    OnDragPageID onDragingPage;

private:
    static constexpr int kNoSlot = -1;

    int SlotCount() const { return static_cast<int>(mPagedSlots.size()); }
    ScrollSurface& Slot(int position) const;
    // Counted round the ring from the head, the slot with the lowest item; -1 is the tail.
    ScrollSurface& RingSlot(int fromHead) const;
    // The coordinate that items run along, and 1 or -1 for the way they run.
    int Axis() const { return side == Side::Horizontal ? 0 : 1; }
    float Forward() const { return side == Side::Vertical ? -1 : 1; }
    // Where a child lies in the view.
    Vec3 BasedToPos(const Transform& child) const { return mBasedOnPos + child.LocalPosition(); }
    float Along(const ScrollSurface& slot) const;

    static void SetScrollSurface(ScrollSurface& slot, bool show);
    void PutAtStart(ScrollSurface& slot, int position) const;
    void OnDragScroll(const Vec3& delta) override;
    bool RecycleTails(int count, float halfView);
    bool RecycleHeads(int count, float halfView);
    // Gives the slot the place and the item next to those of `neighbour`; `step` is 1 or -1.
    void PutBeside(ScrollSurface& slot, const ScrollSurface& neighbour, int step) const;

    void OnMomentumFinished();
    int FindClosestSlot() const;
    int ScanForClosest(int first, int last, int step, bool includeHidden) const;
    void CenterOn(const ScrollSurface& slot);

    std::vector<Ref<ScrollSurface>> mPagedSlots;
    // The head's position in mPagedSlots.
    int pagedCar = 0;
    int mArrangeCapacity = 0;
    // Movement that has not yet been turned into recycling.
    Vec3 mBasedOnDelta{0};
    // How far the first slot lies from the origin, so that the panel's soft edge does not cut it.
    float mBaseSoftness = 2;
    // The extra child, which is shown while there are more slots than items, and where Init found it.
    Ref<Transform> mHideWithIn;
    Vec3 mBasedOnTe{0};

    bool mCenterOnChild = false;
    int mCenterOnLastIndex = kNoSlot;
    int mSegSurf = 70;
};

void Describe(EnumType<K7UIScrollEndless::Side>& type);

}  // namespace veldrane
