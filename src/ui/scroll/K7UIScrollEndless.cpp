/*
 * Runs a ring of slots over a list of items that may be longer. ForceAwake comes before Init,
 * which places the slots by the softness read there, and SetCapacity needs the slots that Init
 * makes. OnDragScroll shifts the children and adds to a running total; MoveDrag turns whole
 * spacings of that total into slots taken from one end of the ring to the other. Slots keep their
 * position in mPagedSlots throughout, while pagedCar and their item numbers change.
 */
#include "ui/scroll/K7UIScrollEndless.h"

#include "foundation/GCOptimize.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/WidgetTools.h"
#include "ui/scroll/K7UIScrollView.h"
#include "ui/scroll/ScrollSurface.h"

namespace veldrane {
namespace {

const RegisteredType<K7UIScrollEndless> kK7UIScrollEndlessType;

constexpr float kCentringGapPerSpacing = 0.125f;
// A slot is recycled once it lies this many spacings beyond the edge of the view.
constexpr float kSpareSpacings = 2;

}  // namespace

void Describe(EnumType<K7UIScrollEndless::Side>& type) {
    using enum K7UIScrollEndless::Side;
    type.Value("Horizontal", Horizontal).Value("Vertical", Vertical).Value("VerticalBottom", VerticalBottom);
}

void K7UIScrollEndless::Describe(Type<K7UIScrollEndless>& type) {
    type.Base<ScrollContent>()
        .Field("side", &K7UIScrollEndless::side)
        .Field("PrefabSurf", &K7UIScrollEndless::PrefabSurf)
        .Field("spacing", &K7UIScrollEndless::spacing)
        .Field("SURFACE_NUM", &K7UIScrollEndless::SURFACE_NUM)
        .Field("PAGING_NUM", &K7UIScrollEndless::PAGING_NUM);
}

// ---- Setting up

void K7UIScrollEndless::ForceAwake() {
    // Rounded up: a spacing of 210 gives 26.25, so 27 pixels. This replaces a gap that was set
    // earlier.
    mSegSurf = CeilToInt(static_cast<float>(spacing) * kCentringGapPerSpacing);
    // Signed by the way the items run, so that the first slot is pushed inwards from the edge. If
    // HookUp fails, the old value stays.
    if (HookUp()) mBaseSoftness = Forward() * mScroll->GetGameObject().RequireComponent<Panel>().ClipSoftness()[Axis()];
}

void K7UIScrollEndless::Init() {
    const auto children = GetTransform().Children();
    // Only the first extra child is remembered and put back by ResetPosition, whereas SetCapacity
    // shows or hides all of them.
    if (const auto extra = std::ranges::find_if(children, [](auto* child) { return IsExtra(*child); });
        extra != children.end()) {
        mHideWithIn = *extra;
        mBasedOnTe = mHideWithIn->LocalPosition();
    }
    SaveBasePosition();

    mPagedSlots.clear();
    for (int i = 0; i < SURFACE_NUM; ++i) {
        // The slot's script runs in AddChild, and may destroy what it likes.
        const Ref<GameObject> object = WidgetTools::AddChild(GetGameObject(), *PrefabSurf);
        object->SetName("Scroll-" + GCOptimize::X_IntToString(i));
        auto& slot = object->RequireComponent<ScrollSurface>();
        PutAtStart(slot, i);
        slot.WaitForCompletion();
        mPagedSlots.emplace_back(slot);
        SetScrollSurface(slot, false);
    }
}

void K7UIScrollEndless::SetCapacity(int maxCount) {
    mArrangeCapacity = maxCount;
    // Before Init only Capa changes; the item count in PAGING_NUM stays as it was.
    if (mPagedSlots.empty()) return;

    PAGING_NUM = maxCount;
    // After recycling, a slot's item differs from its position, so both are tested: slot 1 holding
    // item 6 is hidden when the count drops to 5.
    for (int i = 0; i < SlotCount(); ++i) SetScrollSurface(Slot(i), i < PAGING_NUM && Slot(i).gid() < PAGING_NUM);
    for (int i = 0; i < GetTransform().ChildCount(); ++i) {
        const Transform& child = GetTransform().Child(i);
        if (IsExtra(child)) child.GetGameObject().SetActive(PAGING_NUM < SlotCount());
    }
}

void K7UIScrollEndless::SetScrollSurface(ScrollSurface& slot, bool show) {
    WidgetTools::SetActive(slot.GetGameObject(), show);
}

void K7UIScrollEndless::PutAtStart(ScrollSurface& slot, int position) const {
    Vec3 place(0, 0, slot.GetTransform().LocalPosition().z);
    // In Vertical with a softness of 4 and a spacing of 210, position 2 lies at -4 - 420 = -424.
    place[Axis()] = mBaseSoftness + Forward() * static_cast<float>(position) * static_cast<float>(spacing);
    slot.GetTransform().SetLocalPosition(place);
    slot.SetGid(position);
}

// ---- Moving

ScrollSurface& K7UIScrollEndless::Slot(int position) const { return *At(mPagedSlots, position); }

ScrollSurface& K7UIScrollEndless::RingSlot(int fromHead) const {
    // Adding the count keeps the remainder from going negative: with 5 slots and the head at 0, -1
    // gives slot 4. The ring must not be empty, as its size is the divisor.
    return Slot((pagedCar + fromHead + SlotCount()) % SlotCount());
}

float K7UIScrollEndless::Along(const ScrollSurface& slot) const {
    // Grows towards later items whichever way they run, so the recycling tests need no case for
    // each side.
    return Forward() * BasedToPos(slot.GetTransform())[Axis()];
}

void K7UIScrollEndless::ResetPosition() {
    // Movement from before the reset must not recycle slots that are back in their first places.
    mBasedOnDelta = Vec3(0);
    pagedCar = 0;
    for (int i = 0; i < SlotCount(); ++i) PutAtStart(Slot(i), i);
    if (mHideWithIn) mHideWithIn->SetLocalPosition(mBasedOnTe);
}

void K7UIScrollEndless::RestrainScroll(int index) {
    if (mPagedSlots.empty()) Fail("the pager has no slots");

    // The slots take a window of items around the index, kept within the list where the list is long enough.
    const int64_t half = SlotCount() / 2;
    const bool nearEnd = int64_t{PAGING_NUM} - index < half;
    // With 5 slots and 20 items, index 10 starts the window at item 8, index 19 at 15 and index 1
    // at 0. The sums are 64-bit so that extreme numbers do not overflow.
    const int64_t first = std::max<int64_t>(nearEnd ? int64_t{PAGING_NUM} - SlotCount() : index - half, 0);

    // Remains the target when no slot gets the index, as with a negative one.
    Ref<ScrollSurface> target = Slot(0);
    for (int i = 0; i < SlotCount(); ++i) {
        ScrollSurface& slot = RingSlot(i);
        // Only the item numbers change here. From the head on, the ring already lies in item
        // order, so the places can stay and the view is moved instead.
        slot.SetGid(TruncateTo(static_cast<double>(first + i)));
        if (slot.gid() == index) target = slot;
        SetScrollSurface(slot, slot.gid() < PAGING_NUM);
    }
    if (!mScroll) return;

    mScroll->MoveRelative(-target->GetTransform().LocalPosition());
    // Slots have been shown and hidden, even if nothing has moved.
    mScroll->InvalidateBounds();
    mScroll->RestrictWithinBounds(true);
    // The slots already hold the right items, so movement counted during the jump must not recycle
    // them.
    mBasedOnDelta = Vec3(0);
}

void K7UIScrollEndless::SetDragScroll(float delta) {
    if (mScroll) mScroll->Scroll(delta);
}

void K7UIScrollEndless::SetDragMomentum(float value) { mScroll->momentumAmount = value; }

void K7UIScrollEndless::OnDragScroll(const Vec3& delta) {
    mBasedOnDelta += delta;

    const Transform* nearest = nullptr;
    float nearestDistance = 0;
    for (Transform* child : GetTransform().Children()) {
        // A hidden extra child stays put and cannot be the nearest. A visible one can, and then no
        // slot is marked.
        if (IsExtra(*child) && !child->GetGameObject().ActiveInHierarchy()) continue;
        child->SetLocalPosition(child->LocalPosition() + delta);
        const float distance = std::abs(std::ceil(BasedToPos(*child)[Axis()]));
        if (!nearest || distance < nearestDistance) {
            nearest = child;
            nearestDistance = distance;
        }
    }
    for (const Ref<ScrollSurface>& slot : mPagedSlots) {
        if (slot) slot->SetIsNearest(&slot->GetTransform() == nearest);
    }
}

void K7UIScrollEndless::MoveDrag(const Vec4& clipRange) {
    if (mCenterOnChild || mPagedSlots.empty() || SlotCount() >= PAGING_NUM || spacing <= 0) return;

    float& moved = mBasedOnDelta[Axis()];
    const auto pitch = static_cast<float>(spacing);
    // The negated test also returns for NaN, which would otherwise reach the conversion to a
    // count.
    if (!(std::abs(moved) > pitch)) return;
    const float spacings = std::trunc(moved / pitch);
    // The remainder is kept for the next call: 450 moved at a spacing of 210 makes 2 steps and
    // leaves 30. As `moved` is a reference, this changes mBasedOnDelta itself.
    moved -= spacings * pitch;

    const int count = TruncateTo(std::abs(spacings));
    const float halfView = Vec2(clipRange.z, clipRange.w)[Axis()] / 2;
    // Content that moves the way its items run uncovers earlier ones, so a Horizontal pager moved
    // to the right takes slots from the tail.
    const bool recycled = spacings * Forward() > 0 ? RecycleTails(count, halfView) : RecycleHeads(count, halfView);
    if (!recycled) mBasedOnDelta = Vec3(0);
}

// Earlier items are coming into view.
bool K7UIScrollEndless::RecycleTails(int count, float halfView) {
    // With a spacing of 210 and a half view of 400, the tail has to lie beyond 820.
    const bool tailIsSpare = Along(RingSlot(-1)) - halfView > kSpareSpacings * static_cast<float>(spacing);
    if (!tailIsSpare || RingSlot(0).gid() < 1) return false;

    // Stops at item 0: a count of 3 with the head on item 2 makes 2 steps.
    for (int left = std::min(count, RingSlot(0).gid()); left > 0; --left) {
        const ScrollSurface& head = RingSlot(0);
        // Stepping the head back makes the old tail RingSlot(0). The old head was fetched before
        // this, since it is the neighbour to be placed against.
        pagedCar = (pagedCar + SlotCount() - 1) % SlotCount();
        PutBeside(RingSlot(0), head, -1);
    }
    return true;
}

// Later items are coming into view. The tail runs on, hidden, to two places past the last item.
bool K7UIScrollEndless::RecycleHeads(int count, float halfView) {
    const bool headIsSpare = Along(RingSlot(0)) + halfView < -kSpareSpacings * static_cast<float>(spacing);
    if (!headIsSpare || RingSlot(-1).gid() > PAGING_NUM) return false;

    // With 20 items and the tail on item 18, at most 3 steps are made, which ends on 21.
    for (int64_t left = std::min<int64_t>(count, int64_t{PAGING_NUM} - RingSlot(-1).gid() + 1); left > 0; --left) {
        const ScrollSurface& tail = RingSlot(-1);
        pagedCar = (pagedCar + 1) % SlotCount();
        PutBeside(RingSlot(-1), tail, 1);
    }
    return true;
}

void K7UIScrollEndless::PutBeside(ScrollSurface& slot, const ScrollSurface& neighbour, int step) const {
    Vec3 place = neighbour.GetTransform().LocalPosition();
    place[Axis()] += Forward() * static_cast<float>(step * spacing);
    slot.GetTransform().SetLocalPosition(place);
    // Added as a double, because an int sum could overflow at the ends of its range.
    slot.SetGid(TruncateTo(static_cast<double>(neighbour.gid()) + step));
    SetScrollSurface(slot, slot.gid() >= 0 && slot.gid() < PAGING_NUM);
}

}  // namespace veldrane
