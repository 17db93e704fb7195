// A path that curves between its waypoints. The first two children of each waypoint are its handles.
#pragma once

#include "foundation/paths/PathWay.h"

namespace veldrane {

struct BezierPoint {
    static void Describe(Type<BezierPoint>& type);

    Ref<Transform> wp;
    // The handle towards the previous waypoint, then the one towards the next.
    std::array<Ref<Transform>, 2> cp;
};

class BezierPath final : public PathWay {
public:
    static void Describe(Type<BezierPath>& type);

    void OnCreate() override;

    // Samples the curve into `mPathPoints`, without repeats, and brings `mPointsList` in line with the waypoints.
    void CalculatePath();

    Transform& GetWaypoint(int index) const override { return *At(mBezierPoints, index).wp; }
    // Looks at as many segments as `mSegmentDetail` has entries.
    int GetWaypointIndex(int point) const override;
    int GetWaypointCount() const override { return static_cast<int>(mBezierPoints.size()); }

    std::vector<Vec3> mPathPoints;
    std::vector<BezierPoint> mBezierPoints;
    // How an editor shows the handles.
    bool showHandles = true;
    bool connectHandles = true;
    Color color3 = Color::FromBytes(108, 151, 255);
    // A detail of 1 is ten steps to a segment. With `customDetail` every segment has its own.
    float pathDetail = 1;
    bool customDetail = false;
    std::vector<float> mSegmentDetail;

private:
    void SetWaypoints(std::span<Transform* const> waypoints) override;
    std::span<const Vec3> LinePoints(std::span<const Vec3>) const override { return mPathPoints; }

    float StepsOf(int segment) const;
    void SampleSegment(int segment, std::vector<Vec3>& samples) const;
    void RebuildPointsList();
};

}  // namespace veldrane
