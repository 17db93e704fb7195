#include "platform/render/gpu/Batcher.h"

#include "platform/core/EngineLog.h"
#include "platform/render/Camera.h"
#include "platform/render/renderers/OverlayImage.h"

#include <glm/matrix.hpp>

#include <bit>

namespace veldrane {
namespace {

// Depths closer together than one of these steps count as the same.
constexpr float kDepthStepsPerUnit = 100'000;
constexpr float kHardEdgeSharpness = 10'000;

// Narrows the bounds to what the area lets show.
void Narrow(ViewBounds& bounds, const ClipArea& area, const Mat4& areaToView) {
    Vec2 from(std::numeric_limits<float>::max());
    Vec2 to = -from;
    for (const Vec2& corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
        const Vec2 point = areaToView * Vec4(area.center + corner * area.size / 2.0f, 0, 1);
        from = glm::min(from, point);
        to = glm::max(to, point);
    }
    bounds.low = Vec3(glm::max(Vec2(bounds.low), from), bounds.low.z);
    bounds.high = Vec3(glm::min(Vec2(bounds.high), to), bounds.high.z);
}

// Two numbers in one, which sorts as the first and then the second would.
uint64_t Pair(int first, int second) {
    // Flipping the sign bit puts the negative numbers below the others, as unsigned ones.
    const auto ordered = [](int value) { return uint64_t{static_cast<uint32_t>(value) ^ 0x8000'0000u}; };
    return ordered(first) << 32 | ordered(second);
}

// Leaves out depth, so that the matrix can be inverted whatever the z scale.
Mat4 Flattened(Mat4 matrix) {
    matrix[0].z = matrix[1].z = matrix[3].z = 0;
    matrix[2] = {0, 0, 1, 0};
    return matrix;
}

FrameClip ToFrameClip(const ClipArea& area, const Mat4& viewToArea) {
    const Vec2 half = area.size / 2.0f;
    const auto row = [&](int axis) {
        return Vec3(viewToArea[0][axis], viewToArea[1][axis], viewToArea[3][axis] - area.center[axis]) / half[axis];
    };
    const auto sharpness = [&](int axis) {
        return area.softness[axis] > 0 ? half[axis] / area.softness[axis] : kHardEdgeSharpness;
    };
    return {row(0), row(1), {sharpness(0), sharpness(1)}};
}

// False when an area is empty, so that nothing shows.
bool ApplyClips(std::span<const ClipArea> areas, const Mat4& worldToView, BatchState& state, ViewBounds& bounds) {
    if (areas.empty()) return true;
    const Mat4 viewToWorld = glm::inverse(worldToView);
    for (const ClipArea& area : areas.first(std::min(areas.size(), DrawItem::kMaxClips))) {
        // So written that a size that is not a number is empty too.
        const bool hasArea = area.size.x > 0 && area.size.y > 0;
        if (!hasArea) return false;
        const Mat4 viewToArea = Flattened(area.fromWorld * viewToWorld);
        Narrow(bounds, area, glm::inverse(viewToArea));
        FrameClip& clip = state.clips[state.clipCount++] = ToFrameClip(area, viewToArea);
        if (area.mask && !state.clipMask) {
            state.clipMask = area.mask;
            std::swap(clip, state.clips[0]);
        }
    }
    return true;
}

// Whatever looks the same as the plain shader is drawn with it, and so joins its neighbours' batch.
BatchState StateOf(const DrawItem& item, ShaderKind kind) {
    BatchState state{.kind = kind, .texture = item.texture};
    const Material* material = item.material;
    if (kind == ShaderKind::Additive) {
        state.kind = ShaderKind::Plain;
    } else if (kind == ShaderKind::Masked) {
        state.secondTexture = material ? material->GetTexture("_Mask") : nullptr;
    } else if (kind == ShaderKind::LightSweep) {
        if (material && material->GetFloat("_IsOpenFlowLight") > 0) {
            state.secondTexture = material->GetTexture("_FlowLightTex");
            state.sweepOffset = material->GetFloat("_FlowLightOffset");
        } else {
            state.kind = ShaderKind::Plain;
        }
    }
    return state;
}

// A colour as one word, so that corners are compared and passed on whole.
uint32_t Word(Color32 color) { return std::bit_cast<uint32_t>(color); }

// Turns a vertex's colour into the one it takes into the frame.
struct FrameColors {
    // Premultiplied in the frame, so premultiplied here unless the shader takes it so.
    bool straight;
    // Every bit, or all but alpha's for light that is only added.
    uint32_t kept;

    FrameColors(ShaderKind kind, bool additive)
        : straight(kind != ShaderKind::Premultiplied), kept(Word(additive ? Color32{.a = 0} : Color32{})) {}

    Color32 operator()(Color32 color) const {
        // An opaque colour is its own premultiplied one.
        const uint32_t word = straight && color.a != 255 ? Word(color.Premultiplied()) : Word(color);
        return std::bit_cast<Color32>(word & kept);
    }
};

// Appends the quads that can show.
void AddQuads(const DrawItem& item, ShaderKind kind, const Mat4& toView, const ViewBounds& bounds,
              std::vector<FrameVertex>& out) {
    const FrameColors frameColor(kind, item.additive || kind == ShaderKind::Additive);
    const Vec3 xAxis = toView[0], yAxis = toView[1], zAxis = toView[2], origin = toView[3];
    const auto place = [&](const Vertex& vertex) {
        return xAxis * vertex.position.x + yAxis * vertex.position.y + zAxis * vertex.position.z + origin;
    };
    // Room for all, so that the loop only writes; what does not show is cut off at the end.
    size_t used = out.size();
    out.resize(used + item.vertices.size() / kQuadVertices * kQuadVertices);

    for (size_t first = 0; first + kQuadVertices <= item.vertices.size(); first += kQuadVertices) {
        const Vertex* quad = &item.vertices[first];
        if (frameColor.straight && (quad[0].color.a | quad[1].color.a | quad[2].color.a | quad[3].color.a) == 0)
            continue;

        const Vec3 corners[] = {place(quad[0]), place(quad[1]), place(quad[2]), place(quad[3])};
        if (!bounds.Touches(glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3])),
                            glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3])))) {
            continue;
        }
        // A quad mostly has one colour, which then needs working out once.
        const uint32_t firstColor = Word(quad[0].color);
        const bool oneColor =
            firstColor == Word(quad[1].color) && firstColor == Word(quad[2].color) && firstColor == Word(quad[3].color);
        FrameVertex* written = &out[used];
        if (oneColor) {
            const Color32 shared = frameColor(quad[0].color);
            for (size_t i = 0; i < kQuadVertices; ++i) written[i] = {Vec2(corners[i]), quad[i].uv, shared};
        } else {
            for (size_t i = 0; i < kQuadVertices; ++i)
                written[i] = {Vec2(corners[i]), quad[i].uv, frameColor(quad[i].color)};
        }
        used += kQuadVertices;
    }
    out.resize(used);
}

}  // namespace

void Batcher::Begin(const Color& background, std::span<const Camera* const> cameras) {
    mFrame.background = background;
    mFrame.vertices.clear();
    mFrame.batches.clear();
    mList.Clear();
    mList.Views().SetCameras(cameras);
    for (const DrawSource::Submit submit : DrawSource::All()) RunGuarded([&] { submit(mList); });
    Sort();
}

void Batcher::Sort() {
    mOrder.clear();
    for (size_t index = 0; index < Items().size(); ++index) {
        const DrawItem& item = Items()[index];
        // Listed only for its texture.
        if (item.vertices.empty()) continue;
        mOrder.push_back({Pair(static_cast<int>(item.sortingLayer), item.renderQueue),
                          Pair(item.sortingOrder, RoundToInt(-item.toWorld[3].z * kDepthStepsPerUnit)),
                          Pair(item.texture ? item.texture->InstanceId() : 0, item.tieBreak), index});
    }
    std::ranges::sort(mOrder);
}

void Batcher::AddView(const Camera& camera) {
    const Mat4 worldToView = camera.WorldToView();
    for (const SortKey& key : mOrder) {
        const DrawItem& item = Items()[key.index];
        if (camera.DrawsLayer(item.layer)) AddItem(item, worldToView);
    }
}

void Batcher::AddOverlays() {
    for (const OverlayImage* overlay : OverlayImage::All()) {
        const Color32 color = Color32::From(overlay->color);
        const Vertex quad[] = {{{-1, -1, 0}, {0, 0}, color},
                               {{-1, 1, 0}, {0, 1}, color},
                               {{1, 1, 0}, {1, 1}, color},
                               {{1, -1, 0}, {1, 0}, color}};
        AddItem({.vertices = quad, .texture = overlay->texture.Get()}, Mat4(1));
    }
}

void Batcher::AddItem(const DrawItem& item, const Mat4& worldToView) {
    const ShaderKind kind = item.shader ? item.shader->Kind() : ShaderKind::Plain;
    BatchState state = StateOf(item, kind);
    ViewBounds bounds;
    if (!ApplyClips(item.clips, worldToView, state, bounds)) return;

    const size_t firstQuad = mFrame.vertices.size() / kQuadVertices;
    AddQuads(item, kind, worldToView * item.toWorld, bounds, mFrame.vertices);
    const size_t quadCount = mFrame.vertices.size() / kQuadVertices - firstQuad;
    if (quadCount == 0) return;

    if (!mFrame.batches.empty() && mFrame.batches.back().state == state) {
        mFrame.batches.back().quadCount += quadCount;
    } else {
        mFrame.batches.push_back({state, firstQuad, quadCount});
    }
}

}  // namespace veldrane
