// Widgets of one panel that are neighbours in depth and look alike, drawn at once. The panel owns it. Draw calls are
// kept up to date with or without a display.
#pragma once

#include "platform/widgets/Widget.h"

#include <memory>

namespace veldrane {

class DrawCall {
public:
    // The queue of the first draw call of the lowest panel.
    static constexpr int kFirstRenderQueue = 3000;

    // Every draw call of every enabled panel, in drawing order.
    static std::span<DrawCall* const> Active();
    // Changes whenever that list or its textures do.
    static int ChangeCount();
    static bool IsTextureDrawn(const Texture& texture);
    // Brings all widgets and draw calls up to date now, without waiting for the frame's geometry.
    static void BuildAll();

    DrawCall();
    ~DrawCall();

    Texture* MainTexture() const;
    int RenderQueue() const { return mRenderQueue; }
    size_t WidgetCount() const { return mWidgets.size(); }

private:
    friend class Panel;
    friend class Widget;
    friend class WidgetUpdater;
    struct Mesh;

    std::vector<Widget*> mWidgets;
    Widget::Look mLook;
    std::unique_ptr<Mesh> mMesh;
    int mRenderQueue = kFirstRenderQueue;
};

}  // namespace veldrane
