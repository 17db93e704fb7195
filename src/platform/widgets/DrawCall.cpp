/*
 * Packs widgets that share a look into one run of vertices, so that a single draw item shows them.
 * Append gives a widget its span of the buffer and has Place fill it; later calls of Place
 * overwrite that span alone. Submit runs the render callbacks of the members on the material, then
 * passes the buffer on.
 */
#include "platform/widgets/DrawCall.h"

#include "platform/core/EngineLog.h"
#include "platform/widgets/WidgetUpdater.h"

#include <cstring>

namespace veldrane {

void DrawCall::Reset(const Widget::Look& look) {
    mLook = look;
    mWidgets.clear();
    mVertices.clear();
}

void DrawCall::Append(Widget& widget) {
    widget.mDrawCall = this;
    // Taken before the buffer grows, since Place starts writing at this index.
    widget.mFirstVertex = mVertices.size();
    mWidgets.emplace_back(widget);
    mVertices.resize(mVertices.size() + widget.mGeometry.size());
    Place(widget, widget.FinalAlpha());
}

void DrawCall::Place(Widget& widget, float finalAlpha) {
    const Mat4& world = widget.GetTransform().WorldMatrix();
    const Vec3 right(world[0]), up(world[1]), origin(world[3]);
    const bool premultiplied = widget.PremultipliedAlpha();

    Vertex* target = mVertices.data() + widget.mFirstVertex;
    // The corners of a quad mostly share their colour, which then comes out the same.
    Color last;
    Color32 lastOut;
    bool known = false;
    for (const WidgetVertex& vertex : widget.mGeometry) {
        // The flag covers the first vertex, when there is no earlier colour to compare with.
        if (!known || std::memcmp(&vertex.color, &last, sizeof last) != 0) {
            const float alpha = vertex.color.a * finalAlpha;
            // Premultiplied colours carry the alpha in their channels: a vertex alpha of 0.5 at a
            // final alpha of 0.5 scales them by 0.25.
            const Color color = premultiplied ? vertex.color * Color{alpha, alpha, alpha} : vertex.color;
            last = vertex.color;
            lastOut = Color32::From(color.WithAlpha(alpha));
            known = true;
        }
        *target++ = {origin + right * vertex.position.x + up * vertex.position.y, vertex.uv, lastOut};
    }
}

// Asking also tells pools and lazy atlases that the texture is in use. The members share it, so one speaks for all.
void DrawCall::CheckTexture() {
    Widget* first = mWidgets.front().Get();
    // A first member that is gone or has left this draw call can no longer speak for the rest.
    if (!first || first->mDrawCall != this) return;
    const Texture* texture = first->MainTexture();
    if (texture && mLook.texture == texture) return;
    for (const Ref<Widget>& widget : mWidgets) {
        if (widget) widget->MarkAsChanged();
    }
}

void DrawCall::Submit(DrawList& list, DrawItem item) {
    item.texture = MainTexture();
    if (!item.texture) return;

    if (Material* material = mLook.material.Get()) {
        item.material = material;
        for (const Ref<Widget>& widget : mWidgets) {
            // The widget and the count are tested on every pass, as a callback may destroy the one
            // or change the other.
            for (size_t i = 0; widget && i < widget->mRenderCallbacks.size(); ++i) {
                const auto& [owner, call] = widget->mRenderCallbacks[i];
                if (owner || owner.IsNone()) RunGuarded([&] { call(*material); });
            }
        }
    }
    item.shader = mLook.shader.Get();
    item.vertices = mVertices;
    item.renderQueue = mRenderQueue;
    list.Add(item);
}

}  // namespace veldrane
