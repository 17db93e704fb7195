/*
 * Draws lines through points and computes curves from them. The curved drawing samples a
 * Catmull-Rom curve and passes the result to the straight one; GetCurved adds a control point at
 * each end, because GetPoint's curve leaves out its outermost controls.
 */
#include "foundation/paths/SWSHelper.h"

#include "platform/core/Error.h"
#include "platform/render/DebugDraw.h"

namespace veldrane {
namespace {
constexpr size_t kSamplesPerControl = 10;
}

void SWSHelper::DrawStraight(DebugDraw& draw, std::span<const Vec3> points, const Color& color) {
    for (size_t i = 1; i < points.size(); ++i) draw.Line(points[i - 1], points[i], color);
}

void SWSHelper::DrawCurved(DebugDraw& draw, std::span<const Vec3> points, const Color& color) {
    DrawStraight(draw, GetCurved(points), color);
}

std::vector<Vec3> SWSHelper::GetCurved(std::span<const Vec3> waypoints) {
    if (waypoints.size() < 2) return {};
    // The second waypoint leads in, so the curve sets off from the first at rest.
    std::vector<Vec3> controls{waypoints[1]};
    controls.insert(controls.end(), waypoints.begin(), waypoints.end());
    // Repeating the last waypoint makes it the last but one control, which is where the curve
    // ends.
    controls.push_back(waypoints.back());

    // Three waypoints make 5 controls and 50 steps, so 51 points with both ends included.
    const size_t steps = controls.size() * kSamplesPerControl;
    std::vector<Vec3> curve;
    for (size_t i = 0; i <= steps; ++i)
        curve.push_back(GetPoint(controls, static_cast<float>(i) / static_cast<float>(steps)));
    return curve;
}

Vec3 SWSHelper::GetPoint(std::span<const Vec3> controls, float t) {
    const int sections = static_cast<int>(controls.size()) - 3;
    const float along = t * static_cast<float>(sections);
    // At t = 1 the floor would name a section past the last. With 5 controls there are 2 sections,
    // and the limit keeps section 1 with u = 1, which yields exactly c.
    const int section = std::min(FloorToInt(along), sections - 1);
    const float u = along - static_cast<float>(section);
    // This checked access also covers the unchecked ones after it: too few controls, or a negative
    // t, make the section negative and throw here.
    const Vec3 a = At(controls, section), b = controls[section + 1], c = controls[section + 2],
               d = controls[section + 3];
    return 0.5f * (2.0f * b + (c - a) * u + (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) +
                   (3.0f * b - a - 3.0f * c + d) * (u * u * u));
}

float SWSHelper::GetPathLength(std::span<const Vec3> points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
}

std::vector<Vec3> SWSHelper::SmoothCurve(std::span<const Vec3> points, int interpolations) {
    const size_t count = points.size() * std::max(interpolations, 1);
    std::vector<Vec3> curve;
    std::vector<Vec3> mixed;
    for (size_t i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        mixed.assign(points.begin(), points.end());
        // Each pass mixes neighbours and leaves one point fewer, until mixed[0] is the point on
        // the curve. Values 0, 10, 20 at t = 0.5 become 5, 15 and then 10. Working in place is
        // fine because mixed[k + 1] is still unmixed when read. With no points the outer loop
        // never runs, so size() - 1 cannot wrap.
        for (size_t left = mixed.size() - 1; left > 0; --left) {
            for (size_t k = 0; k < left; ++k) mixed[k] = (1 - t) * mixed[k] + t * mixed[k + 1];
        }
        curve.push_back(mixed[0]);
    }
    return curve;
}

}  // namespace veldrane
