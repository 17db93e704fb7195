// What there is to draw in one frame. Renderers and widget panels submit quads to it, and all are drawn in one order:
// by sorting layer, then render queue, then sorting order, then from far to near.
#pragma once

#include "platform/render/Material.h"

namespace veldrane {

// Widget draw calls count up from here.
inline constexpr int kWidgetQueue = 3000;
// Where renderers draw unless they or their material name a queue: over the widgets.
inline constexpr int kEffectQueue = 4000;

enum class SortingLayer { Background = -1, Default, Effect, FruitEffect, Overlay };
void Describe(EnumType<SortingLayer>& type);

struct Vertex {
    Vec3 position{0};
    // From the bottom left of the texture.
    Vec2 uv{0};
    Color32 color;
};

// A rectangle outside which nothing shows.
struct ClipArea {
    // From world space to the space of the other members.
    Mat4 fromWorld{1};
    Vec2 center{0};
    Vec2 size{0};
    // How far inside each edge the fade reaches.
    Vec2 softness{0};
    // When set, its alpha, stretched over the rectangle, clips too. One area of an item at most may have it.
    Texture* mask = nullptr;
};

// What it points to must stay as it is until the Draw stage is over.
struct DrawItem {
    static constexpr size_t kMaxClips = 3;

    // Four to a quad, in order round its edge. Quads that the camera cannot see cost no drawing.
    std::span<const Vertex> vertices;
    Mat4 toWorld{1};
    // Each may be null. Texture and shader override the material's; with neither the quads are plain white.
    const Material* material = nullptr;
    Texture* texture = nullptr;
    const Shader* shader = nullptr;
    // Adds its light to the picture, whatever the shader.
    bool additive = false;
    // Innermost first; those beyond kMaxClips are ignored.
    std::span<const ClipArea> clips;

    // The layer of its object, for the cameras' culling masks.
    int layer = 0;
    SortingLayer sortingLayer = SortingLayer::Default;
    int renderQueue = kWidgetQueue;
    int sortingOrder = 0;
    // Settles what is left of the order between items of one texture.
    int tieBreak = 0;
};

class DrawList {
public:
    void Add(const DrawItem& item);
    std::span<const DrawItem> Items() const { return mItems; }
    void Clear() { mItems.clear(); }

private:
    std::vector<DrawItem> mItems;
};

// Is asked once a frame, after the Geometry stage, with or without a display, and again for a snapshot:
// `const DrawSource kPanels(&SubmitPanels);`. It must not create or destroy objects.
struct DrawSource {
    using Submit = void (*)(DrawList& list);
    explicit DrawSource(Submit submit);
    static std::span<const Submit> All();
};

}  // namespace veldrane
