/*
 * Turns a list of points into quads of a textured ribbon. `Fill` measures the line, makes a rib at
 * each point from its share of the length, and has `AddSegment` join neighbouring ribs, cutting
 * where the picture repeats. The trail keeps the same list up to date itself, with a birth time
 * beside each point, and leaves the drawing to its base class.
 */
#include "platform/render/renderers/LineRenderer.h"

#include "platform/core/Time.h"

namespace veldrane {
namespace {

constexpr int kMaxPoints = 65'536;
// Each repeat costs at least one quad, so this bounds the vertices when the tile length is tiny.
constexpr float kMaxRepeats = 1024;

const RegisteredType<LineRenderer> kLineRendererType;
const RegisteredType<TrailRenderer> kTrailRendererType;

float FlatDistance(const Vec3& from, const Vec3& to) { return glm::length(Vec2(to - from)); }

}  // namespace

void LineRenderer::Describe(Type<LineRenderer>& type) {
    type.Base<Renderer>()
        .Engine()
        .Field("points", &LineRenderer::mPoints)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("tileLength", &LineRenderer::tileLength)
        .Field("atlas", &LineRenderer::mAtlas)
        .Field("sprite", &LineRenderer::mSprite);
}

void LineRenderer::SetPointCount(int count) {
    if (count < 0 || count > kMaxPoints) Fail("line {} cannot have {} points", Name(), count);
    mPoints.resize(count);
}

void LineRenderer::Fill(std::vector<Vertex>& vertices, DrawItem& item, ViewCull& /*views*/) {
    float length = 0;
    for (size_t i = 1; i < mPoints.size(); ++i) length += FlatDistance(mPoints[i - 1], mPoints[i]);
    // Written so that NaN is turned away too. It also stops an empty list before its first point
    // is read, and a zero length before it is divided by.
    if (!(length > 0) || !std::isfinite(length)) return;

    Picture picture = PictureOf(mAtlas.Get(), mAtlas ? mAtlas->Find(mSprite) : nullptr);
    const Vec2 offset = SharedMaterial() ? SharedMaterial()->mainTextureOffset : Vec2(0);
    // Across the line only a texture that is the picture's alone can scroll.
    if (picture.uv.height == 1) picture.uv.y += offset.y;
    item.texture = picture.texture;
    if (useWorldSpace) item.toWorld = Mat4(1);

    const float repeats = tileLength > 0 ? std::min(length / tileLength, kMaxRepeats) : 1;
    // Only the fraction of the scroll matters, as whole pictures look alike: an offset of -0.25
    // starts at 0.75.
    const float start = Clamp01(offset.x - std::floor(offset.x));
    const auto ribAt = [&](size_t index, float share) {
        return Rib{mPoints[index], NormalAt(index) * Lerp(startWidth, endWidth, share) / 2.0f,
                   Lerp(startColor, endColor, share) * Tint(), start + share * repeats};
    };

    Rib from = ribAt(0, 0);
    float passed = 0;
    for (size_t i = 1; i < mPoints.size(); ++i) {
        // Adds the same distances in the same order as the first loop, so the last share comes to
        // 1.
        passed += FlatDistance(mPoints[i - 1], mPoints[i]);
        const Rib to = ribAt(i, passed / length);
        AddSegment(vertices, from, to, picture);
        from = to;
    }
}

Vec3 LineRenderer::NormalAt(size_t index) const {
    // An end point stands in for the neighbour it lacks, so that difference is zero and the other
    // one sets the heading.
    const Vec2 before = Normalized(Vec2(mPoints[index] - mPoints[index > 0 ? index - 1 : 0]));
    const Vec2 after = Normalized(Vec2(mPoints[std::min(index + 1, mPoints.size() - 1)] - mPoints[index]));
    const Vec2 heading = Normalized(before + after);
    // Longer at a corner, so that the ribbon keeps its width; but no more than twice, or a sharp one would spike.
    const float cosine = std::max({glm::dot(heading, before), glm::dot(heading, after), 0.5f});
    // At a right-angled corner the cosine is about 0.71, so the normal is about 1.41 long.
    return Vec3(-heading.y, heading.x, 0) / cosine;
}

// A sprite of an atlas cannot be repeated by the device, so the segment is cut wherever the picture starts again.
void LineRenderer::AddSegment(std::vector<Vertex>& vertices, const Rib& from, const Rib& to, const Picture& picture) {
    const auto addCorner = [&](float along, float repeat, float edge) {
        // `along` differs between the ribs whenever this runs, since the loop below does nothing
        // for two that are equal, such as those of a doubled point.
        const float share = (along - from.along) / (to.along - from.along);
        vertices.push_back({Lerp(from.center, to.center, share) + Lerp(from.side, to.side, share) * (2 * edge - 1),
                            picture.UvAt({along - repeat, edge}), Color32::From(Lerp(from.color, to.color, share))});
    };
    // From 0.75 to 2.25 this gives three quads, 0.75 to 1, 1 to 2 and 2 to 2.25, whose picture
    // coordinates run 0.75 to 1, 0 to 1 and 0 to 0.25.
    for (float begin = from.along; begin < to.along;) {
        const float repeat = std::floor(begin);
        const float end = std::min(repeat + 1, to.along);
        addCorner(begin, repeat, 0);
        addCorner(begin, repeat, 1);
        addCorner(end, repeat, 1);
        addCorner(end, repeat, 0);
        begin = end;
    }
}

void TrailRenderer::Describe(Type<TrailRenderer>& type) {
    type.Base<LineRenderer>().Engine().Field("time", &TrailRenderer::time);
}

void TrailRenderer::Clear() {
    mPoints.clear();
    mBirthTimes.clear();
}

// The newest point comes first, so the line's start is at the object.
void TrailRenderer::OnLateUpdate() {
    // Points may have been set through the base class; those without a birth time count as born
    // now.
    mBirthTimes.resize(mPoints.size(), Time::Now());
    while (!mPoints.empty() && Time::Now() - mBirthTimes.back() > time) {
        mPoints.pop_back();
        mBirthTimes.pop_back();
    }
    const Vec3 position = GetTransform().Position();
    // A resting object adds no points, so its trail ages away to a single point, which draws
    // nothing.
    if (!mPoints.empty() && NearlyEqual(mPoints.front(), position)) return;
    // Both lists must grow at the same end, or points would expire by each other's times.
    mPoints.insert(mPoints.begin(), position);
    mBirthTimes.insert(mBirthTimes.begin(), Time::Now());
}

}  // namespace veldrane
