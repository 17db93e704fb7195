// What there is to draw in one frame. Renderers and widget panels submit quads to it, and all are drawn in one order:
// by sorting layer, then render queue, then sorting order, then from far to near.
#pragma once

#include "platform/render/Material.h"

namespace veldrane {

class Camera;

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

// The part of a view, on all three axes, in which a quad can show: one whose corners' box in the view's space does
// not touch it is not drawn.
struct ViewBounds {
    Vec3 low{-1};
    Vec3 high{1};

    // False for NaN too.
    bool Touches(const Vec3& from, const Vec3& to) const {
        return to.y > low.y && from.y < high.y && to.x > low.x && from.x < high.x && to.z >= low.z && from.z <= high.z;
    }
    // Not Touches, but false for NaN too: true only for a box that surely lies outside.
    bool Misses(const Vec3& from, const Vec3& to) const {
        return to.y <= low.y || from.y >= high.y || to.x <= low.x || from.x >= high.x || to.z < low.z ||
               from.z > high.z;
    }
};

// Tells a renderer which of its quads no camera would show, so that it need not fill them: the batcher would leave
// them out anyway. Allocates nothing once its lists have grown.
class ViewCull {
public:
    // Until it is given the cameras that draw the list, it leaves nothing out.
    void SetCameras(std::span<const Camera* const> cameras);
    // Readies Misses for the quads of `item`, in its space and for its layer as they stand now.
    void Aim(const DrawItem& item);
    // True when the quad whose corners lie in the plane z = 0 of the item's space, within `half` of `center` on each
    // axis, misses the bounds of every view that draws the item, with room to spare for rounding.
    bool Misses(Vec2 center, Vec2 half) {
        if (!mKnown) return false;
        // How far the corners reach on each axis of the view, with room to spare for rounding: as much as the size
        // of what the corners' places in the view add up, the item's corners and its origin.
        const Vec2 room = half * (1 + kRoundingRoom) + glm::abs(center) * kRoundingRoom;
        for (const Aimed& view : mAimed) {
            const Vec3 middle = view.xAxis * center.x + view.yAxis * center.y + view.origin;
            const Vec3 reach = view.xSize * room.x + view.ySize * room.y + view.originRoom;
            if (!ViewBounds().Misses(middle - reach, middle + reach)) return false;
        }
        ++mMissCount;
        return true;
    }
    // How many times Misses has been true.
    size_t MissCount() const { return mMissCount; }

private:
    // Of the size of what is added up, more than all the rounding of the batcher's sums and of the quads' corners.
    static constexpr float kRoundingRoom = 1e-4f;

    struct View {
        Mat4 worldToView;
        const Camera* camera;
    };
    // The plane z = 0 of an item's space as one view sees it, with what Misses needs of it made once.
    struct Aimed {
        Vec3 xAxis, yAxis, origin;
        Vec3 xSize, ySize, originRoom;
    };

    bool mKnown = false;
    std::vector<View> mViews;
    std::vector<Aimed> mAimed;
    size_t mMissCount = 0;
};

class DrawList {
public:
    // Leaves out an item without vertices.
    void Add(const DrawItem& item);
    // An item whose quads were all left out as lying outside the views: it draws nothing, but it is listed, so that its
    // texture counts as used.
    void AddUnseen(const DrawItem& item);
    std::span<const DrawItem> Items() const { return mItems; }
    void Clear() { mItems.clear(); }
    ViewCull& Views() { return mViews; }

private:
    std::vector<DrawItem> mItems;
    ViewCull mViews;
};

// Is asked once a frame, after the Geometry stage, with or without a display, and again for a snapshot:
// `const DrawSource kPanels(&SubmitPanels);`. It must not create or destroy objects.
struct DrawSource {
    using Submit = void (*)(DrawList& list);
    explicit DrawSource(Submit submit);
    static std::span<const Submit> All();
};

}  // namespace veldrane
