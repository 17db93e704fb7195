// Widgets of one panel that are neighbours in depth and look alike, drawn at once. The panel owns it. Draw calls are
// kept up to date with or without a display; Graphics knows which textures they use.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/widgets/Widget.h"

namespace veldrane {

class DrawCall {
public:
    Texture* MainTexture() const { return mLook.texture.Get(); }
    // Counts up from kWidgetQueue through the draw calls of all panels.
    int RenderQueue() const { return mRenderQueue; }

private:
    friend class Panel;
    friend class Widget;
    friend class WidgetUpdater;

    void Reset(const Widget::Look& look);
    void Append(Widget& widget);
    // Writes a member's vertices again, at its final alpha. Their number must be the same.
    void Place(Widget& widget, float finalAlpha);
    void CheckTexture();
    void Submit(DrawList& list, DrawItem item);

    Widget::Look mLook;
    std::vector<Ref<Widget>> mWidgets;
    // In world space.
    std::vector<Vertex> mVertices;
    int mRenderQueue = kWidgetQueue;
};

}  // namespace veldrane
