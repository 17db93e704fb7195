// A chain of waypoint objects that a designer places in a scene. Cached points stay as they are when a waypoint moves.
#pragma once

#include "foundation/SharedList.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

class DebugDraw;

struct WayPointArgs {
    static void Describe(Type<WayPointArgs>& type);

    Ref<Transform> wp;
    // Free for whatever follows the path.
    int args = 0;
};

class PathWay : public Behaviour {
public:
    static void Describe(Type<PathWay>& type);

    static inline Vec3 GizmoSize{0.7f};

    // Replaces the waypoints. With fewer than two it warns and changes nothing.
    void Create(std::span<Transform* const> waypoints);
    // From the children of that transform, or of the path's own.
    void Create(Transform* parent = nullptr) { Create((parent ? *parent : GetTransform()).Children()); }

    // Appends the positions of the waypoints, also for a path that curves between them.
    void GetPathPoints(SharedList<Vec3>& points, bool local) const;
    // Fills `mPointsArrayCache` and `mWayName`.
    void CachePointsArray(bool local);

    // Both throw when there is no such waypoint.
    virtual Transform& GetWaypoint(int index) const { return *At(mPointsList, index).wp; }
    int GetWaypointArgs(int index) const { return At(mPointsList, index).args; }
    // The waypoint at a point of the path, or -1.
    virtual int GetWaypointIndex(int point) const { return point; }
    virtual int GetWaypointCount() const { return static_cast<int>(mPointsList.size()); }
    virtual float GetHandleSize(const Vec3& /*position*/) const { return 1; }

    // Sketches the path for an editor: cubes at its ends, spheres between them, and its line.
    void Draw(DebugDraw& draw) const;

    std::vector<WayPointArgs> mPointsList;
    bool drawCurved = true;
    // Of the ends, and of the rest.
    Color color1{1, 0, 1, 0.5f};
    Color color2 = Color::FromBytes(255, 235, 4).WithAlpha(0.5f);
    std::string mWayName;
    std::vector<Vec3> mPointsArrayCache;

protected:
    virtual void SetWaypoints(std::span<Transform* const> waypoints);
    // What the sketch's line runs through.
    virtual std::span<const Vec3> LinePoints(std::span<const Vec3> waypoints) const { return waypoints; }
};

}  // namespace veldrane
