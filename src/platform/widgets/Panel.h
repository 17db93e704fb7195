// Draws the widgets below it, down to the next panel, in order of depth, and may clip them to a rectangle. Clipping
// also holds for the panels below it.
#pragma once

#include "platform/widgets/UiNode.h"
#include "platform/widgets/WidgetGeometry.h"

#include <memory>

namespace veldrane {

class DrawCall;
class DrawList;
struct ClipArea;
class Widget;

// Constrain gives the panel a region to keep content in, and cuts nothing off.
enum class Clipping { None, Soft, Constrain };

void Describe(EnumType<Clipping>& type);

class Panel final : public UiNode {
public:
    static void Describe(Type<Panel>& type);

    Panel();
    ~Panel() override;

    float Alpha() const override { return mAlpha; }
    void SetAlpha(float alpha) override;

    Clipping GetClipping() const { return mClipping; }
    void SetClipping(Clipping clipping);
    // Regions are centre x, centre y, width and height in the panel's own space.
    const Vec4& BaseClipRegion() const { return mClipRegion; }
    void SetBaseClipRegion(const Vec4& region);
    // The base region, or the size of the screen for a panel without clipping.
    Vec4 FinalClipRegion() const;
    // The width of the fading edge on each axis.
    const Vec2& ClipSoftness() const { return mClipSoftness; }
    void SetClipSoftness(const Vec2& softness) { mClipSoftness = softness; }
    // Whether content is kept clear of the fading edge of a soft clip, so that it never starts to fade. Off, it may
    // reach the region's own edge.
    bool SoftBorderPadding() const { return mSoftBorderPadding; }
    void SetSoftBorderPadding(bool padding) { mSoftBorderPadding = padding; }

    // The move that brings a rectangle of its own space back into the region, less its soft edge when the panel pads
    // it. Where the rectangle is the larger, the region widens by the excess on both sides.
    Vec3 ConstrainOffset(const Vec2& min, const Vec2& max) const;
    // Whether this panel and those above it leave the point uncut.
    bool Shows(const Vec3& worldPoint) const;

    // The order of drawing: by depth, and the older one first.
    bool IsBelow(const Panel& other) const;

    Panel* ParentPanel() const { return PanelAbove(); }
    // Fills every widget of the panel anew.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DrawCall;
    friend class Widget;
    friend class WidgetUpdater;

    void OnAncestorsChanged() override {}
    void OnDepthChanged() override;

    Vec4 ClipEdges() const;
    void Add(Widget& widget);
    void Remove(Widget& widget);
    void SetDrawn(Widget& widget, bool drawn);
    void SetView(const Bounds& view);
    Bounds ClipView(Bounds view) const;
    void Rebatch();
    DrawCall& NextDrawCall(const Widget& first);
    void Submit(DrawList& list);

    float mAlpha = 1;
    Clipping mClipping = Clipping::None;
    Vec4 mClipRegion{0, 0, 300, 200};
    Vec2 mClipSoftness{4, 4};
    bool mSoftBorderPadding = true;
    // Draws from this render queue on, in place of the one that its depth gives it.
    std::optional<int> mRenderQueue;

    // Widgets take themselves out of these lists when they are disabled.
    std::vector<Widget*> mWidgets;
    std::vector<Widget*> mDrawn;
    std::vector<DrawCall*> mDrawCalls;
    // The first of these are mDrawCalls; the rest wait to be used again.
    std::vector<std::unique_ptr<DrawCall>> mDrawCallStore;
    // The part of the world that the cameras see and the clipping leaves.
    Bounds mView;
    std::vector<ClipArea> mClips;
    bool mNeedsRebatch = false;
};

}  // namespace veldrane
