/*
 * Checks how waypoints placed as child objects become paths, straight or Bezier, and how the
 * manager finds them by name. The fixture spawns one path of each kind under a manager; the paths
 * must be created before the manager's Init caches their points. The curve helpers are tested on
 * bare points.
 */
#include "foundation/paths/BezierPath.h"
#include "foundation/paths/PathWayManager.h"
#include "foundation/paths/SWSHelper.h"
#include "support/Engine.h"
#include "support/LogCapture.h"

namespace veldrane {
namespace {

using namespace testing;

class PathWayTest : public Test {
protected:
    // Line sits at y = 100 so that world positions would differ from local ones. In and Out are
    // the Bezier handles, and just B has an entry with arguments.
    GameObject& root = test::Spawn(R"({"components": {"PathWayManager": {}}, "children": [
        {"name": "Line", "position": [0, 100], "components": {"PathWay": {}},
         "children": [{"name": "A"}, {"name": "B", "position": [1, 0]}, {"name": "C", "position": [1, 2]}]},
        {"name": "Arc", "components": {"BezierPath": {"mPointsList": [{"wp": "./B", "args": 7}]}}, "children": [
            {"name": "A", "children": [{"name": "In"}, {"name": "Out", "position": [0, 4]}]},
            {"name": "B", "position": [8, 0], "children": [{"name": "In", "position": [0, 4]}, {"name": "Out"}]},
            {"name": "C", "position": [16, 0], "children": [{"name": "In"}, {"name": "Out"}]}]}]})");
    PathWay& line = root.GetTransform().Find("Line")->GetGameObject().RequireComponent<PathWay>();
    BezierPath& arc = *root.GetComponentInChildren<BezierPath>();
};

TEST_F(PathWayTest, TheManagerCachesLocalWaypointsByName) {
    line.Create();
    arc.Create();
    test::LogCapture log;
    // One waypoint is too few: the call warns and keeps the path built before, which is why three
    // points are cached below.
    line.Create(line.GetTransform().Children().first(1));
    EXPECT_THAT(log.TakeWarnings(), ElementsAre("Not enough waypoints placed - minimum is 2. Cancelling."));

    PathWayManager& manager = root.RequireComponent<PathWayManager>();
    manager.Init();
    EXPECT_THAT(manager.FindPathWay("Line")->mPointsArrayCache, ElementsAre(Vec3(0), Vec3(1, 0, 0), Vec3(1, 2, 0)));
    // The cache holds the three waypoints and not the points of the curve between them.
    EXPECT_THAT(manager.FindPathWay("Arc")->mPointsArrayCache, SizeIs(3));
    EXPECT_EQ(manager.FindPathWay("None"), nullptr);
}

TEST_F(PathWayTest, BezierSegmentsShareTheirEndsAndKeepTheirArguments) {
    arc.Create();
    // Two segments of 10 steps share the point at B: 2 × 10 + 1 = 21.
    ASSERT_THAT(arc.mPathPoints, SizeIs(21));
    // Halfway along the first segment, x = (3 × 8 + 8) / 8 = 4 and y = (3 × 4 + 3 × 4) / 8 = 3.
    EXPECT_EQ(arc.mPathPoints[5], Vec3(4, 3, 0));
    EXPECT_EQ(arc.GetWaypointArgs(1), 7);

    arc.mSegmentDetail = {0, 1};
    EXPECT_EQ(arc.GetWaypointIndex(10), 1);
    // Point 5 lies between waypoints, so it has no index.
    EXPECT_EQ(arc.GetWaypointIndex(5), -1);
    arc.customDetail = true;
    arc.CalculatePath();
    // The details count only once customDetail is on: 1 step, then 10, plus the starting point.
    EXPECT_THAT(arc.mPathPoints, SizeIs(12));

    // Two segments need two details.
    arc.mSegmentDetail = {1};
    EXPECT_THROW(arc.CalculatePath(), ClientException);
    EXPECT_THROW(arc.Create(&line.GetTransform()), ClientException);
}

TEST(SWSHelper, CurvesRunFromTheFirstPointToTheLast) {
    const std::vector<Vec3> points{{0, 0, 0}, {4, 4, 0}, {8, 0, 0}};
    // The ends stay, and the middle is averaged twice: y goes 0, 4, 0, then 2, 2, then 2.
    EXPECT_THAT(SWSHelper::SmoothCurve(points, 1), ElementsAre(points[0], Vec3(4, 2, 0), points[2]));

    const std::vector<Vec3> curve = SWSHelper::GetCurved(std::span(points).first(2));
    ASSERT_THAT(curve, SizeIs(41));
    EXPECT_EQ(curve[0], points[0]);
    // Halfway through the list is not halfway along the line, which would be 2.
    EXPECT_EQ(curve[20], Vec3(1.75f, 1.75f, 0));
    EXPECT_EQ(curve[40], points[1]);
}

}  // namespace
}  // namespace veldrane
