/*
 * Turns waypoints and their handles into a sampled chain of cubic Bézier curves. New waypoints
 * arrive through the base class's Create, which calls SetWaypoints; that replaces the Bézier
 * points and recalculates the path. Calculation samples each pair of neighbouring waypoints into
 * one list, then rebuilds the base class's list, which supplies the args.
 */
#include "foundation/paths/BezierPath.h"

namespace veldrane {
namespace {

const RegisteredType<BezierPath> kBezierPathType;

constexpr float kStepsPerDetail = 10;
// Beyond this the template has a typo, and sampling would freeze the game.
constexpr float kMaxSteps = 10'000;

}  // namespace

void BezierPoint::Describe(Type<BezierPoint>& type) {
    type.Field("wp", &BezierPoint::wp).Field("cp", &BezierPoint::cp);
}

void BezierPath::Describe(Type<BezierPath>& type) {
    type.Base<PathWay>()
        .Field("mBezierPoints", &BezierPath::mBezierPoints)
        .Field("showHandles", &BezierPath::showHandles)
        .Field("connectHandles", &BezierPath::connectHandles)
        .Field("color3", &BezierPath::color3)
        .Field("pathDetail", &BezierPath::pathDetail)
        .Field("customDetail", &BezierPath::customDetail)
        .Field("mSegmentDetail", &BezierPath::mSegmentDetail);
}

void BezierPath::OnCreate() {
    if (!mBezierPoints.empty()) CalculatePath();
}

void BezierPath::SetWaypoints(std::span<Transform* const> waypoints) {
    std::vector<BezierPoint> points;
    // Both handles must exist as children before the path is created, in the order previous, then
    // next.
    for (const Ref<Transform> waypoint : waypoints)
        points.push_back({waypoint, {waypoint->Child(0), waypoint->Child(1)}});
    mBezierPoints = std::move(points);
    CalculatePath();
}

void BezierPath::CalculatePath() {
    std::vector<Vec3> samples;
    for (int segment = 0; segment + 1 < GetWaypointCount(); ++segment) SampleSegment(segment, samples);
    // The samples are stored only once all segments are done, so a segment that throws for its
    // detail leaves the former path in place.
    mPathPoints = std::move(samples);
    RebuildPointsList();
}

float BezierPath::StepsOf(int segment) const {
    const float steps = (customDetail ? At(mSegmentDetail, segment) : pathDetail) * kStepsPerDetail;
    if (steps > kMaxSteps) Fail("segment {} of the path {} has too much detail", segment, Name());
    return steps;
}

void BezierPath::SampleSegment(int segment, std::vector<Vec3>& samples) const {
    const BezierPoint& from = mBezierPoints[segment];
    const BezierPoint& to = mBezierPoints[segment + 1];
    const float steps = StepsOf(segment);
    // The whole steps up to the detail, which may be fractional; none for one that is negative or not a number.
    const int lastStep = steps >= 0 ? static_cast<int>(steps) : -1;
    for (int step = 0; step <= lastStep; ++step) {
        // Step 0 is set apart because a detail of 0 would divide 0 by 0; such a segment yields
        // just its start. With a detail of 1.25 there are 12.5 steps, and t runs from 0 to 12 /
        // 12.5 = 0.96.
        const float t = step > 0 ? static_cast<float>(step) / steps : 0;
        const float s = 1 - t;
        // In this form t = 1 lands exactly on the next waypoint, so the next segment's start is seen as a repeat.
        const Vec3 sample = s * s * s * from.wp->Position() + 3 * s * s * t * from.cp[1]->Position() +
                            3 * s * t * t * to.cp[0]->Position() + t * t * t * to.wp->Position();
        // The search covers the samples of the earlier segments too, so its cost grows with the
        // whole path.
        if (std::ranges::find(samples, sample) == samples.end()) samples.push_back(sample);
    }
}

void BezierPath::RebuildPointsList() {
    std::vector<WayPointArgs> points;
    for (const BezierPoint& point : mBezierPoints) {
        // The args are carried over by waypoint object, not by position, so reordering keeps them
        // with their waypoint. A new waypoint starts at 0. The old list must therefore survive
        // until the loop ends.
        const auto known = std::ranges::find_if(mPointsList, [&](const auto& old) { return old.wp == point.wp; });
        points.push_back({point.wp, known == mPointsList.end() ? 0 : known->args});
    }
    mPointsList = std::move(points);
}

int BezierPath::GetWaypointIndex(int point) const {
    int64_t start = 0;
    for (int segment = 0; segment < std::ssize(mSegmentDetail); ++segment) {
        if (start == point) return segment;
        // Rounding up matches the sampling: 12.5 steps give samples 0 to 12, so the next segment
        // starts at 13. With three segments of detail 1 the starts are 0, 10 and 20; point 10
        // gives 1, and point 15 gives -1.
        start += CeilToInt(StepsOf(segment));
    }
    return -1;
}

}  // namespace veldrane
