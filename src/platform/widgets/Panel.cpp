/*
 * Keeps the widgets of a panel in two lists, all members and those drawn, and turns the second
 * into draw calls. A change to the drawn list only sets a flag; Rebatch then sorts the list and
 * starts a new draw call wherever the look changes. Submit sends the draw calls in that order,
 * together with the clip areas of this panel and its ancestors. The same chain of panels decides
 * which points show and how far the view reaches.
 */
#include "platform/widgets/Panel.h"

#include "platform/render/Screen.h"
#include "platform/widgets/DrawCall.h"
#include "platform/widgets/UiRoot.h"
#include "platform/widgets/WidgetUpdater.h"

namespace veldrane {
namespace {

const RegisteredType<Panel> kPanelType;

// Unordered lists in which each widget knows its own place.
void Insert(std::vector<Widget*>& list, Widget& widget, int Widget::* index) {
    widget.*index = static_cast<int>(list.size());
    list.push_back(&widget);
}

// Moves the last widget into the gap, which costs the same at any length but changes the order:
// taking A from A, B, C leaves C, B. The index of the removed widget is cleared last, because it
// may itself be the one at the back.
void Erase(std::vector<Widget*>& list, Widget& widget, int Widget::* index) {
    list[widget.*index] = list.back();
    list.back()->*index = widget.*index;
    list.pop_back();
    widget.*index = -1;
}

// Gives the shift for one axis. In an area from 0 to 100, content from -20 to 30 moves by 20.
// Content from 10 to 130 is 20 too long, so the area counts as -20 to 120 and the shift is -10.
float ConstrainAxis(float min, float max, float areaMin, float areaMax) {
    const float excess = std::max((max - min) - (areaMax - areaMin), 0.0f);
    return std::max(areaMin - excess - min, 0.0f) - std::max(max - (areaMax + excess), 0.0f);
}

}  // namespace

void Describe(EnumType<Clipping>& type) {
    type.Value("None", Clipping::None).Value("Soft", Clipping::Soft).Value("Constrain", Clipping::Constrain);
}

void Panel::Describe(Type<Panel>& type) {
    type.Base<UiNode>()
        .Field("alpha", &Panel::mAlpha)
        .Field("clipping", &Panel::mClipping)
        .Field("clipRegion", &Panel::mClipRegion)
        .Field("clipSoftness", &Panel::mClipSoftness)
        .Field("softBorderPadding", &Panel::mSoftBorderPadding)
        .Field("renderQueue", &Panel::mRenderQueue);
}

Panel::Panel() = default;
Panel::~Panel() = default;

void Panel::SetAlpha(float alpha) {
    // Clamped before the comparison, so that setting 1.5 on an opaque panel notifies nobody.
    alpha = Clamp01(alpha);
    if (std::exchange(mAlpha, alpha) != alpha) NotifyAlphaChanged();
}

void Panel::SetClipping(Clipping clipping) { mClipping = clipping; }

void Panel::SetBaseClipRegion(const Vec4& region) { mClipRegion = region; }

Vec4 Panel::FinalClipRegion() const {
    if (mClipping != Clipping::None) return mClipRegion;
    const UiRoot* root = GetGameObject().GetComponentInParent<UiRoot>();
    // The screen's region is centred on the origin, and the root's factor turns its pixels into
    // the units of the interface.
    return Vec4(0, 0, Screen::Width(), Screen::Height()) * (root ? root->PixelSizeAdjustment() : 1.0f);
}

Vec4 Panel::ClipEdges() const {
    const Vec4 region = FinalClipRegion();
    const Vec2 center(region.x, region.y), half(region.z / 2, region.w / 2);
    return {center - half, center + half};
}

Vec3 Panel::ConstrainOffset(const Vec2& min, const Vec2& max) const {
    Vec4 area = ClipEdges();
    // Raises the low edges and lowers the high ones: a region 300 wide around 0 with a softness of
    // 4 goes from -146 to 146.
    if (mClipping == Clipping::Soft && mSoftBorderPadding) area += Vec4(mClipSoftness, -mClipSoftness);
    return {ConstrainAxis(min.x, max.x, area.x, area.z), ConstrainAxis(min.y, max.y, area.y, area.w), 0};
}

bool Panel::Shows(const Vec3& worldPoint) const {
    for (const Panel* panel = this; panel; panel = panel->ParentPanel()) {
        if (panel->mClipping != Clipping::Soft) continue;
        // Each panel tests the point in its own space, so a turned or scaled ancestor is still
        // compared with an upright rectangle.
        const Vec3 point = panel->GetTransform().InverseTransformPoint(worldPoint);
        const Vec4 edges = panel->ClipEdges();
        if (point.x < edges.x || point.y < edges.y || point.x > edges.z || point.y > edges.w) return false;
    }
    return true;
}

bool Panel::IsBelow(const Panel& other) const {
    return std::pair(Depth(), InstanceId()) < std::pair(other.Depth(), other.InstanceId());
}

void Panel::Refresh() {
    for (Widget* widget : mWidgets) widget->MarkAsChanged();
}

void Panel::OnEnable() {
    WidgetUpdater::Add(*this);
    UiNode::OnEnable();
}

void Panel::OnDisable() {
    while (!mWidgets.empty()) mWidgets.back()->RemoveFromPanel();
    // Drops just the pointers. The draw calls stay in the store for the next time the panel is
    // enabled.
    mDrawCalls.clear();
    WidgetUpdater::Remove(*this);
    UiNode::OnDisable();
}

void Panel::OnDepthChanged() { WidgetUpdater::PanelOrderChanged(); }

void Panel::Add(Widget& widget) {
    widget.mPanel = this;
    Insert(mWidgets, widget, &Widget::mMemberIndex);
}

void Panel::Remove(Widget& widget) {
    // Has to come first: the widget must leave the drawn list while it still belongs to the panel,
    // or a later Rebatch would find it there.
    SetDrawn(widget, false);
    Erase(mWidgets, widget, &Widget::mMemberIndex);
    widget.mPanel = nullptr;
}

void Panel::SetDrawn(Widget& widget, bool drawn) {
    // An index of -1 means not drawn, so no separate flag is needed, and a repeated call does not
    // force a rebatch.
    if (drawn == (widget.mDrawnIndex >= 0)) return;
    (drawn ? Insert : Erase)(mDrawn, widget, &Widget::mDrawnIndex);
    // Until the next Rebatch the old draw call still lists the widget. The null pointer is how
    // DrawCall::CheckTexture sees that it has left.
    widget.mDrawCall = nullptr;
    mNeedsRebatch = true;
}

Bounds Panel::ClipView(Bounds view) const {
    for (const Panel* panel = this; panel; panel = panel->ParentPanel()) {
        if (panel->mClipping != Clipping::Soft) continue;
        // The bounds lie along the world's axes, so for a turned panel they take in more than its
        // rectangle. Where view and clip do not meet, the result has a minimum above its maximum:
        // 0 to 10 cut by 20 to 30 gives 20 to 10.
        const Bounds clip = Bounds::Around(panel->ClipEdges(), panel->GetTransform().WorldMatrix());
        view.min = Vec3(glm::max(Vec2(view.min), Vec2(clip.min)), view.min.z);
        view.max = Vec3(glm::min(Vec2(view.max), Vec2(clip.max)), view.max.z);
    }
    return view;
}

void Panel::SetView(const Bounds& view) {
    if (std::exchange(mView, view) == view) return;
    for (Widget* widget : mWidgets) widget->Enqueue();
}

void Panel::Rebatch() {
    ++WidgetUpdater::Totals().rebatches;
    mNeedsRebatch = false;
    std::ranges::sort(mDrawn, [](const Widget* a, const Widget* b) { return a->IsDrawnBefore(*b); });

    mDrawCalls.clear();
    DrawCall* call = nullptr;
    for (int index = 0; Widget * widget : mDrawn) {
        // Sorting moved the pointers, and Erase relies on each widget knowing its place, so the
        // indices are written anew.
        widget->mDrawnIndex = index++;
        // Only neighbours are joined, as depth order must hold: looks A, A, B, A need three draw
        // calls.
        if (!call || call->mLook != widget->mLook) call = &NextDrawCall(*widget);
        call->Append(*widget);
    }
}

DrawCall& Panel::NextDrawCall(const Widget& first) {
    if (mDrawCalls.size() == mDrawCallStore.size()) mDrawCallStore.push_back(std::make_unique<DrawCall>());
    // The index is read before the list grows. With two in use, it takes the third of the store.
    // The store holds pointers, so its growth does not move draw calls that widgets already point
    // to.
    DrawCall& call = *mDrawCalls.emplace_back(mDrawCallStore[mDrawCalls.size()].get());
    call.Reset(first.mLook);
    return call;
}

void Panel::Submit(DrawList& list) {
    if (mDrawCalls.empty()) return;
    mClips.clear();
    for (const Panel* panel = this; panel; panel = panel->ParentPanel()) {
        if (panel->mClipping != Clipping::Soft) continue;
        const Vec4& region = panel->mClipRegion;
        mClips.push_back({.fromWorld = panel->GetTransform().InverseWorldMatrix(),
                          .center = {region.x, region.y},
                          .size = {region.z, region.w},
                          .softness = panel->mClipSoftness});
    }
    const DrawItem shared{.clips = mClips, .layer = GetGameObject().Layer()};
    for (size_t i = 0; i < mDrawCalls.size(); ++i) mDrawCalls[i]->Submit(list, shared);
}

}  // namespace veldrane
