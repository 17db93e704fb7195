/*
 * Stacks children of differing heights along y, and scrolls by moving the content object as a
 * whole. The list of children is a cache filled on demand: RepositionNow and RestrainScroll clear
 * it to see the present children, while OnDragStarted takes it as it is. Init hooks the start and
 * end of a drag to handlers that pass them on to the script callbacks.
 */
#include "ui/scroll/K7UIScrollObjects.h"

#include "platform/core/Text.h"
#include "platform/widgets/WidgetTools.h"
#include "ui/scroll/K7UIScrollView.h"

namespace veldrane {
namespace {

const RegisteredType<K7UIScrollObjects> kK7UIScrollObjectsType;

float HeightOf(const Transform& item) {
    // Absolute, so that an item mirrored by a negative scale still takes up room.
    return std::ceil(std::abs(WidgetTools::RelativeBounds(item).Size().y * item.LocalScale().y));
}

}  // namespace

void Describe(EnumType<K7UIScrollObjects::Direction>& type) {
    type.Value("Down", K7UIScrollObjects::Direction::Down).Value("Up", K7UIScrollObjects::Direction::Up);
}

void K7UIScrollObjects::Describe(Type<K7UIScrollObjects>& type) {
    type.Base<ScrollContent>()
        .Field("sorted", &K7UIScrollObjects::sorted)
        .Field("hideInactive", &K7UIScrollObjects::hideInactive)
        .Field("direction", &K7UIScrollObjects::direction)
        .Field("padding", &K7UIScrollObjects::padding);
}

void K7UIScrollObjects::Init() {
    if (!HookUp()) return;
    mScroll->onDragStarted = Weakly(&K7UIScrollObjects::OnDragStarted);
    mScroll->onDragFinished = Weakly(&K7UIScrollObjects::OnDragFinished);
}

std::span<const Ref<Transform>> K7UIScrollObjects::children() {
    // Empty means not filled yet, so content without usable children is searched again on each
    // call.
    if (mChildren.Count() == 0) {
        for (Transform* child : GetTransform().Children()) {
            if (!IsExtra(*child) && (!hideInactive || child->GetGameObject().ActiveInHierarchy())) mChildren.Add(child);
        }
        if (sorted) mChildren.Sort([](const auto& a, const auto& b) { return SortByName(*a, *b); });
    }
    // The span points into the cache and must not be used after mChildren is cleared or refilled.
    return {mChildren.begin(), mChildren.end()};
}

int K7UIScrollObjects::SortByName(const Transform& a, const Transform& b) {
    return CompareAlphabetically(a.Name(), b.Name());
}

void K7UIScrollObjects::RepositionNow() {
    mChildren.Clear();
    RepositionVariableSize(children(), padding, direction);
}

void K7UIScrollObjects::RepositionVariableSize(std::span<const Ref<Transform>> items, int spacing,
                                               Direction direction) {
    if (items.empty()) return;
    // The first item anchors the stack: it keeps its y, rounded up, and the others follow from
    // there.
    const float firstY = std::ceil(items.front()->LocalPosition().y);
    const float forward = direction == Direction::Down ? -1 : 1;
    const auto gap = static_cast<float>(spacing);

    float stacked = 0;
    float offset = 0;
    for (const Ref<Transform>& item : items) {
        Vec3 place = item->LocalPosition();
        // The exchange yields 0 for the first item and the gap for the later ones. Going down from
        // 0 with a gap of 10 and heights of 100, the items land at 0, -130 and -250.
        place.y = firstY + forward * stacked - std::exchange(offset, gap);
        item->SetLocalPosition(place);
        stacked += 2 * gap + HeightOf(*item);
    }
}

void K7UIScrollObjects::ResetPosition(bool inst) {
    GetTransform().SetLocalPosition(mBasedOnPos);
    if (inst) ClampNow();
}

void K7UIScrollObjects::RestrainScroll(int index) {
    // The index therefore counts the present children, in name order if `sorted` is set and
    // without the hidden ones if `hideInactive` is.
    mChildren.Clear();
    const auto items = children();
    if (items.empty()) return;
    // Moves the content against the item's own offset: for an item at y -250, it goes 250 above
    // its base position.
    GetTransform().SetLocalPosition(mBasedOnPos - At(items, index)->LocalPosition());
    ClampNow();
}

void K7UIScrollObjects::ClampNow() {
    if (!mScroll) return;
    // The content was moved directly and not through the view, so bounds worked out earlier no
    // longer fit.
    mScroll->InvalidateBounds();
    mScroll->RestrictWithinBounds(true);
}

void K7UIScrollObjects::SetDragSvGap(float value) { mScroll->momentumAmount = value; }

void K7UIScrollObjects::ClearScriptFunc() {
    onDragWhenStarted = onDragWithinBounds = onDragWhenFinished = onDragAfterRecycle = nullptr;
}

void K7UIScrollObjects::OnDragStarted() {
    // Empty content reports no start, though OnDragFinished still reports the end.
    if (children().empty()) return;
    // As with the other callbacks here, a copy is called, so the script can run ClearScriptFunc
    // from inside it.
    if (const auto started = onDragWhenStarted) started();
    ClampNow();
}

void K7UIScrollObjects::OnDragScroll(const Vec3& delta) {
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() + delta);
    if (const auto moved = onDragWithinBounds) moved();
}

void K7UIScrollObjects::OnDragFinished() {
    if (const auto finished = onDragWhenFinished) finished();
}

}  // namespace veldrane
