// Curves through and along lists of points.
#pragma once

#include "platform/core/Maths.h"

#include <span>
#include <vector>

namespace veldrane {

class DebugDraw;

class SWSHelper {
public:
    static void DrawStraight(DebugDraw& draw, std::span<const Vec3> points, const Color& color);
    static void DrawCurved(DebugDraw& draw, std::span<const Vec3> points, const Color& color);

    // A sampled Catmull-Rom curve through two or more waypoints; empty for fewer.
    static std::vector<Vec3> GetCurved(std::span<const Vec3> waypoints);
    // That curve at t, from its second control point (0) to its last but one (1). Throws for fewer than four.
    static Vec3 GetPoint(std::span<const Vec3> controls, float t);
    static float GetPathLength(std::span<const Vec3> points);
    // The Bézier curve that has all the points as its controls, with `interpolations` samples for each of them.
    static std::vector<Vec3> SmoothCurve(std::span<const Vec3> points, int interpolations);
};

}  // namespace veldrane
