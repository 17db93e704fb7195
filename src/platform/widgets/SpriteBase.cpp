/*
 * Builds the quads of a sprite and works out the sizes that suit its picture. FillPicture puts the
 * target rectangle and the tint into a Painter, which appends vertices to the caller's geometry in
 * the way the sprite type asks. Sliced and tiled pictures are flipped by mirroring the finished
 * vertices, the others by swapping texture coordinates beforehand. Setters mark the widget as
 * changed only when the value differs.
 */
#include "platform/widgets/SpriteBase.h"

#include "platform/render/Texture.h"

namespace veldrane {
namespace {

// Beyond this, tiles grow rather than multiply.
constexpr float kMaxTilesPerSide = 128;
constexpr float kFullTurn = 360;
constexpr float kQuarterTurn = 90;

const RegisteredType<SpriteBase> kSpriteBaseType;

// Rectangles here are left, bottom, right, top.
Vec4 EdgesOf(const Rect& rect) { return {rect.x, rect.y, rect.XMax(), rect.YMax()}; }

// Also works on edges that run backwards, which is how swapped texture coordinates yield a flipped
// picture.
Vec2 PointIn(const Vec4& edges, Vec2 fraction) {
    return glm::mix(Vec2(edges.x, edges.y), Vec2(edges.z, edges.w), fraction);
}

// The part is given in fractions: the right half (0.5, 0, 1, 1) of the edges 10, 0, 30, 20 is 20,
// 0, 30, 20.
Vec4 PartOf(const Vec4& edges, const Vec4& part) {
    return {PointIn(edges, {part.x, part.y}), PointIn(edges, {part.z, part.w})};
}

// The four lines that cut one axis into three. Borders that do not fit shrink together.
std::array<float, 4> Cuts(float low, float high, float lowBorder, float highBorder) {
    // Borders of 15 and 5 on a side of 10 are halved, which gives the cuts 0, 7.5, 7.5, 10 and
    // leaves the middle empty.
    const float borders = lowBorder + highBorder;
    const float scale = borders > high - low ? (high - low) / borders : 1;
    return {low, low + lowBorder * scale, high - highBorder * scale, high};
}

// Where a ray from the centre of the unit square, clockwise from the top, leaves it.
Vec2 OnSquare(float degrees) {
    const Vec2 direction(std::sin(degrees * kRadiansPerDegree), std::cos(degrees * kRadiansPerDegree));
    // Stretches the direction until its longer component is 0.5. At 90 degrees that gives (1,
    // 0.5), and at 45 degrees the corner (1, 1).
    return Vec2(0.5f) + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
}

// Appends quads for one picture. It refers to the caller's geometry and so must not outlive the
// call; edges is the rectangle to fill, in the widget's space.
struct Painter {
    WidgetGeometry& geometry;
    Vec4 edges;
    Color color;

    void Part(const Vec4& uv, const Vec4& part) const {
        AddQuad(geometry, PartOf(edges, part), PartOf(uv, part), color);
    }

    void Sliced(const Vec4& outer, const Vec4& inner, const Vec4& border) const {
        const auto x = Cuts(edges.x, edges.z, border.x, border.z), y = Cuts(edges.y, edges.w, border.y, border.w);
        const std::array u{outer.x, inner.x, inner.z, outer.z}, v{outer.y, inner.y, inner.w, outer.w};
        for (size_t row = 0; row < 3; ++row) {
            for (size_t column = 0; column < 3; ++column) {
                // Leaves out cells without area, such as those of a missing border or of a middle
                // that the borders have used up.
                if (x[column + 1] <= x[column] || y[row + 1] <= y[row]) continue;
                AddQuad(geometry, {x[column], y[row], x[column + 1], y[row + 1]},
                        {u[column], v[row], u[column + 1], v[row + 1]}, color);
            }
        }
    }

    void Tiled(const Vec4& uv, Vec2 tile) const {
        const Vec2 low(edges.x, edges.y), size = Vec2(edges.z, edges.w) - low;
        // So written that a tile size that is not a number draws nothing too.
        const bool tiles = tile.x >= 1 && tile.y >= 1;
        if (!tiles) return;
        // A side of 1000 with tiles of 4 would need 250 of them; the tile grows to 7.8125 instead,
        // which makes 128.
        tile = glm::max(tile, size / kMaxTilesPerSide);
        for (int row = 0; row * tile.y < size.y; ++row) {
            for (int column = 0; column * tile.x < size.x; ++column) {
                // Tiles start at the lower left, and the last ones are cut rather than squeezed: a
                // side of 100 with tiles of 40 ends in one of 20, which shows half of the picture.
                const Vec2 from = Vec2(column, row) * tile, to = glm::min(from + tile, size);
                AddQuad(geometry, {low + from, low + to}, PartOf(uv, {Vec2(0), (to - from) / tile}), color);
            }
        }
    }

    // A fan of triangles, each a quad with its last corner twice, that is split at the corners of the rectangle.
    void Sector(const Vec4& uv, float from, float sweep) const {
        // Brought into one turn because the search for corners starts at 45 degrees. A start of
        // -90 would otherwise draw one triangle straight to 45 and cut off the corner between.
        from = Repeat(from, kFullTurn);
        const float to = from + sweep;
        for (float corner = kQuarterTurn / 2; from < to; corner += kQuarterTurn) {
            if (corner <= from) continue;
            // From 30 degrees with a sweep of 90, this makes the triangles 30 to 45 and 45 to 120.
            // The angles belong to the unit square, so the corners stay at 45, 135 and so on
            // whatever the shape of the rectangle.
            const float next = std::min(corner, to);
            for (const Vec2& point : {Vec2(0.5f), OnSquare(from), OnSquare(next), OnSquare(next)}) {
                geometry.push_back({PointIn(edges, point), PointIn(uv, point), color});
            }
            from = next;
        }
    }

    // Reflects positions about the middle of the rectangle: between 10 and 30, an x of 12 becomes
    // 28. Borders of unequal width change sides with the picture, which swapped texture
    // coordinates alone would not achieve. Vertices before firstVertex belong to earlier content
    // and stay as they are.
    void Mirror(size_t firstVertex, bool horizontally, bool vertically) const {
        for (WidgetVertex& vertex : std::span(geometry).subspan(firstVertex)) {
            if (horizontally) vertex.position.x = edges.x + edges.z - vertex.position.x;
            if (vertically) vertex.position.y = edges.y + edges.w - vertex.position.y;
        }
    }
};

}  // namespace

void Describe(EnumType<SpriteType>& type) {
    type.Value("Simple", SpriteType::Simple)
        .Value("Sliced", SpriteType::Sliced)
        .Value("Tiled", SpriteType::Tiled)
        .Value("Filled", SpriteType::Filled);
}

void Describe(EnumType<Flip>& type) {
    type.Value("None", Flip::None)
        .Value("Horizontal", Flip::Horizontal)
        .Value("Vertical", Flip::Vertical)
        .Value("Both", Flip::Both);
}

void Describe(EnumType<FillDirection>& type) {
    type.Value("Horizontal", FillDirection::Horizontal)
        .Value("Vertical", FillDirection::Vertical)
        .Value("Radial", FillDirection::Radial);
}

void SpriteBase::Describe(Type<SpriteBase>& type) {
    type.Base<Widget>()
        .Field("type", &SpriteBase::mSpriteType)
        .Field("flip", &SpriteBase::mFlip)
        .Field("fillDirection", &SpriteBase::mFillDirection)
        .Field("fillAmount", &SpriteBase::mFillAmount)
        .Field("fillStart", &SpriteBase::mFillStart)
        .Field("fillSweep", &SpriteBase::mFillSweep)
        .Field("invertFill", &SpriteBase::mInvertFill);
}

void SpriteBase::SetFlip(Flip flip) {
    if (std::exchange(mFlip, flip) != flip) MarkAsChanged();
}

void SpriteBase::SetFillDirection(FillDirection direction) {
    if (std::exchange(mFillDirection, direction) != direction) MarkAsChanged();
}

void SpriteBase::SetFillAmount(float amount) {
    amount = Clamp01(amount);
    if (std::exchange(mFillAmount, amount) != amount) MarkAsChanged();
}

void SpriteBase::SetInvertFill(bool invert) {
    if (std::exchange(mInvertFill, invert) != invert) MarkAsChanged();
}

Vec4 SpriteBase::DrawingDimensions() const {
    if (mSpriteType != SpriteType::Sliced) return Widget::DrawingDimensions();
    const Vec4 edges = LocalEdges(), border = Border(), region = DrawRegion();
    // The borders keep their size while the draw region shrinks, and only the rest is scaled. With
    // edges 0 to 100, borders of 10 each and a region from 0 to 0.5, the right edge is halfway
    // from 20 to 100, which is 60. The limit to the widget's size keeps the borders from reaching
    // past it.
    const Vec2 kept = glm::min(Vec2(border.x + border.z, border.y + border.w), Vec2(Width(), Height()));
    return {Lerp(edges.x, edges.z - kept.x, region.x), Lerp(edges.y, edges.w - kept.y, region.y),
            Lerp(edges.x + kept.x, edges.z, region.z), Lerp(edges.y + kept.y, edges.w, region.w)};
}

void SpriteBase::FillPicture(WidgetGeometry& geometry, const Rect& outerUv, const Rect& innerUv) {
    const size_t firstVertex = geometry.size();
    const Painter painter{geometry, DrawingDimensions(), Tint()};
    // Written as a positive test, so that edges that are not numbers also count as no area.
    const bool hasArea = painter.edges.z > painter.edges.x && painter.edges.w > painter.edges.y;
    if (!hasArea) return;

    if (mSpriteType == SpriteType::Sliced) {
        painter.Sliced(EdgesOf(outerUv), EdgesOf(innerUv), Border());
        painter.Mirror(firstVertex, FlipsHorizontally(), FlipsVertically());
    } else if (mSpriteType == SpriteType::Tiled) {
        const Texture* texture = MainTexture();
        if (!texture) return;
        // A tile is as large as its share of the texture in pixels: a quarter of 256 is 64. The
        // absolute value allows for an inner rectangle of negative size.
        const Vec2 tile = glm::abs(Vec2(innerUv.width * texture->Width(), innerUv.height * texture->Height()));
        painter.Tiled(EdgesOf(innerUv), glm::round(tile));
        painter.Mirror(firstVertex, FlipsHorizontally(), FlipsVertically());
    } else {
        // The picture is flipped, and the direction of the fill is not.
        Vec4 uv = EdgesOf(outerUv);
        if (FlipsHorizontally()) std::swap(uv.x, uv.z);
        if (FlipsVertically()) std::swap(uv.y, uv.w);

        const float amount = Clamp01(mFillAmount);
        // An amount of 0.25 fills from 0 to 0.25, or from 0.75 to 1 when inverted.
        const float from = mInvertFill ? 1 - amount : 0, to = from + amount;
        if (mSpriteType == SpriteType::Simple) {
            AddQuad(geometry, painter.edges, uv, painter.color);
        } else if (mFillDirection == FillDirection::Radial) {
            // The amount scales the sweep, not the full turn: half of a sweep of 180 degrees is
            // 90. Inverted, the sector begins that much earlier and ends at the start angle, so it
            // grows the other way round.
            const float sweep = Clamp01(mFillSweep / kFullTurn) * kFullTurn * amount;
            painter.Sector(uv, mInvertFill ? mFillStart - sweep : mFillStart, sweep);
        } else if (amount > 0) {
            painter.Part(uv, mFillDirection == FillDirection::Horizontal ? Vec4(from, 0, to, 1) : Vec4(0, from, 1, to));
        }
    }
    // Comes after flipping, so the hook sees final positions, and firstVertex tells it where this
    // picture begins in the shared geometry.
    if (onPostFill) onPostFill(*this, firstVertex, geometry);
}

void SpriteBase::FillPicture(WidgetGeometry& geometry, const Rect& outerUv) {
    const Texture* texture = MainTexture();
    if (!texture) return;
    // Borders are in pixels and texture coordinates in fractions, so 8 pixels of 256 become
    // 0.03125. The order is left, bottom, right, top, hence width and height alternate.
    const Vec4 inset = Border() / Vec4(texture->Width(), texture->Height(), texture->Width(), texture->Height());
    FillPicture(geometry, outerUv,
                {outerUv.x + inset.x, outerUv.y + inset.y, outerUv.width - inset.x - inset.z,
                 outerUv.height - inset.y - inset.w});
}

void SpriteBase::MakePixelPerfect() {
    Widget::MakePixelPerfect();
    // These types fill any size, so the picture's own size is not forced on them. A sliced sprite
    // without borders is merely stretched and counts as a plain picture.
    const bool stretches = mSpriteType == SpriteType::Tiled || (mSpriteType == SpriteType::Sliced && HasBorder());
    if (stretches) return;
    if (const auto size = PictureSize()) SetNativeSize(RoundToInt(size->x), RoundToInt(size->y));
}

// A side that is left out follows the picture's proportions, or keeps its own size where the picture is not scaled.
void SpriteBase::ChooseDefaultSize(bool hasWidth, bool hasHeight) {
    const auto picture = PictureSize();
    if (!picture || picture->x <= 0 || picture->y <= 0) return;
    // For a picture of 200 by 100, a given width of 50 makes the scale 0.25 and the height 25.
    // With both sides given, both are kept and the scale has no effect. The test above rules out a
    // division by zero.
    float scale = hasWidth ? Width() / picture->x : hasHeight ? Height() / picture->y : 1;
    // Here the same width of 50 leaves the height at the picture's 100, since these types do not
    // scale their picture as a whole.
    if (mSpriteType == SpriteType::Sliced || mSpriteType == SpriteType::Tiled) scale = 1;
    SetNativeSize(hasWidth ? Width() : RoundToInt(picture->x * scale),
                  hasHeight ? Height() : RoundToInt(picture->y * scale));
}

}  // namespace veldrane
