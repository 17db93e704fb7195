// One picture, ready for the device: a single list of quads, and the runs of it that can each be drawn in one call.
#pragma once

#include "platform/render/DrawList.h"

namespace veldrane {

inline constexpr size_t kQuadVertices = 4;

struct FrameVertex {
    // From -1 to 1 across the screen.
    Vec2 position;
    Vec2 uv;
    // Multiplied by its alpha. Light that is only added has alpha 0, which is why it needs no batch of its own.
    Color32 color;
};

// Maps a FrameVertex's position, as (x, y, 1), into a box that runs from -1 to 1.
struct FrameClip {
    Vec3 toX{0};
    Vec3 toY{0};
    // Half the box over the width of its fading edge.
    Vec2 sharpness{0};

    bool operator==(const FrameClip&) const = default;
};

// All that neighbouring quads must share to be drawn together.
struct BatchState {
    ShaderKind kind = ShaderKind::Plain;
    Ref<Texture> texture;
    // The mask of a masked shader, or the light of a sweep.
    Ref<Texture> secondTexture;
    float sweepOffset = 0;
    size_t clipCount = 0;
    std::array<FrameClip, DrawItem::kMaxClips> clips;
    // Stretched over the first clip.
    Ref<Texture> clipMask;

    bool operator==(const BatchState&) const = default;
};

struct Batch {
    BatchState state;
    size_t firstQuad = 0;
    size_t quadCount = 0;
};

struct Frame {
    Color background = kBlack;
    std::vector<FrameVertex> vertices;
    std::vector<Batch> batches;
};

}  // namespace veldrane
