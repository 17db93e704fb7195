/*
 * Measures a path and finds the point at a given share of its length. SetPoints stores the points,
 * then StartAt fills in the start and builds a table of running distances, which Length and At
 * read, so neither may be called before StartAt.
 */
#include "platform/tween/TweenPath.h"

namespace veldrane {
namespace {

Vec3 CatmullRom(const Vec3& before, const Vec3& from, const Vec3& to, const Vec3& after, float t) {
    const Vec3 cubic = after - before + 3.0f * (from - to);
    const Vec3 square = 2.0f * before - 5.0f * from + 4.0f * to - after;
    return from + 0.5f * t * (to - before + t * (square + t * cubic));
}

}  // namespace

void TweenPath::SetPoints(std::span<const Vec3> points, PathKind kind) {
    // Drops the points of the previous use but keeps slot 0, which StartAt overwrites.
    mPoints.resize(1);
    mPoints.insert(mPoints.end(), points.begin(), points.end());
    mKind = kind;
}

void TweenPath::StartAt(const Vec3& start) {
    mPoints[0] = start;
    // Skipping slot 0 avoids a first segment of no length. If the start equals the only point, one
    // knot and a length of 0 remain, and At returns that knot.
    mFirst = mPoints.size() > 1 && NearlyEqual(start, mPoints[1]) ? 1 : 0;

    const int samples = (static_cast<int>(Knots().size()) - 1) * SamplesPerSegment();
    mDistances.assign(1, 0.0f);
    Vec3 previous = Knots().front();
    for (int i = 1; i <= samples; ++i) {
        const Vec3 point = PointAt(static_cast<float>(i) / static_cast<float>(SamplesPerSegment()));
        mDistances.push_back(mDistances.back() + glm::distance(previous, point));
        previous = point;
    }
}

Vec3 TweenPath::At(float progress) const {
    const float distance = Clamp01(progress) * Length();
    // At the full length the search below would find no sample. The negated test also catches NaN.
    if (!(distance < Length())) return Knots().back();

    // The sample found lies strictly beyond `distance`, so the divisor is above zero. With
    // distances 0, 4, 10 and a distance of 7, the share is 0.5 after sample 1, which is place 1.5
    // on a linear path.
    const auto next = std::ranges::upper_bound(mDistances, distance);
    const float share = (distance - next[-1]) / (*next - next[-1]);
    const auto sample = static_cast<float>(next - mDistances.begin() - 1);
    return PointAt((sample + share) / static_cast<float>(SamplesPerSegment()));
}

Vec3 TweenPath::PointAt(float place) const {
    const std::span<const Vec3> knots = Knots();
    // The very end belongs to the last segment: with three knots, place 2 is segment 1 with t = 1.
    const size_t segment = std::min(TruncateTo<size_t>(place), knots.size() - 2);
    const float t = place - static_cast<float>(segment);
    const Vec3& from = knots[segment];
    const Vec3& to = knots[segment + 1];
    if (mKind == PathKind::Linear) return Lerp(from, to, t);

    // Beyond its ends the curve is taken to run straight on.
    const Vec3 before = segment > 0 ? knots[segment - 1] : 2.0f * from - to;
    const Vec3 after = segment + 2 < knots.size() ? knots[segment + 2] : 2.0f * to - from;
    return CatmullRom(before, from, to, after, t);
}

}  // namespace veldrane
