/*
 * Keeps a list of waypoints, hands out their positions and sketches them. The public methods reach
 * waypoints through virtual calls, so a derived path can store them its own way and still use the
 * same collecting, caching and drawing. Caching is a snapshot that has to be asked for again after
 * a waypoint moves or the path is renamed.
 */
#include "foundation/paths/PathWay.h"

#include "foundation/FWDebugUtil.h"
#include "foundation/paths/SWSHelper.h"
#include "platform/render/DebugDraw.h"

namespace veldrane {
namespace {

const RegisteredType<PathWay> kPathWayType;

constexpr float kEndMarkerScale = 1.5f;
constexpr float kMarkerRadius = 0.4f;

}  // namespace

void WayPointArgs::Describe(Type<WayPointArgs>& type) {
    type.Field("wp", &WayPointArgs::wp).Field("args", &WayPointArgs::args);
}

void PathWay::Describe(Type<PathWay>& type) {
    type.Base<Behaviour>()
        .Field("mPointsList", &PathWay::mPointsList)
        .Field("drawCurved", &PathWay::drawCurved)
        .Field("color1", &PathWay::color1)
        .Field("color2", &PathWay::color2);
}

void PathWay::Create(std::span<Transform* const> waypoints) {
    if (waypoints.size() < 2) {
        FWDebugUtil::LogWarning("Not enough waypoints placed - minimum is 2. Cancelling.");
        return;
    }
    SetWaypoints(waypoints);
}

void PathWay::SetWaypoints(std::span<Transform* const> waypoints) {
    // The args go with the old entries; the new ones start at 0, even for a waypoint that was in
    // the list before.
    mPointsList.clear();
    for (Transform* waypoint : waypoints) mPointsList.push_back({waypoint});
}

void PathWay::GetPathPoints(SharedList<Vec3>& points, bool local) const {
    for (int i = 0; i < GetWaypointCount(); ++i) {
        const Transform& waypoint = GetWaypoint(i);
        points.Add(local ? waypoint.LocalPosition() : waypoint.Position());
    }
}

void PathWay::CachePointsArray(bool local) {
    SharedList<Vec3> points;
    GetPathPoints(points, local);
    // Assigning replaces the earlier snapshot, whereas GetPathPoints only appends, hence the fresh
    // list.
    mPointsArrayCache.assign(points.begin(), points.end());
    mWayName = Name();
}

void PathWay::Draw(DebugDraw& draw) const {
    SharedList<Vec3> points;
    GetPathPoints(points, false);
    for (int i = 0; i < points.size; ++i) {
        const float size = GetHandleSize(points[i]);
        // A path with a single waypoint gets one cube, as that point is both first and last.
        if (i == 0 || i == points.size - 1) {
            draw.WireCube(points[i], GizmoSize * kEndMarkerScale * size, color1);
        } else {
            draw.WireSphere(points[i], kMarkerRadius * size, color2);
        }
    }
    const auto drawLine = drawCurved ? SWSHelper::DrawCurved : SWSHelper::DrawStraight;
    // LinePoints lets a derived path swap the waypoints for points of its own: BezierPath ignores
    // the argument and returns its samples. The markers above stay on the waypoints either way.
    drawLine(draw, LinePoints({points.begin(), points.end()}), color2);
}

}  // namespace veldrane
