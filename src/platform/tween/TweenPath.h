// The way of a path tween, measured so that it can be travelled at an even pace. It keeps its buffers between uses.
#pragma once

#include "platform/tween/Tweens.h"

#include <vector>

namespace veldrane {

class TweenPath {
public:
    void SetPoints(std::span<const Vec3> points, PathKind kind);
    // Puts the start in front of the points, unless it is the first of them, and measures the way.
    void StartAt(const Vec3& start);

    float Length() const { return mDistances.back(); }
    // By the share of the length, clamped to 0..1.
    Vec3 At(float progress) const;

private:
    static constexpr int kSamplesPerCurve = 10;

    std::span<const Vec3> Knots() const { return std::span(mPoints).subspan(mFirst); }
    int SamplesPerSegment() const { return mKind == PathKind::Linear ? 1 : kSamplesPerCurve; }
    // `place` counts segments: 1.5 is half way along the second.
    Vec3 PointAt(float place) const;

    // The first is kept free for the start.
    std::vector<Vec3> mPoints;
    // From the start to each sample.
    std::vector<float> mDistances;
    size_t mFirst = 0;
    PathKind mKind = PathKind::Linear;
};

}  // namespace veldrane
