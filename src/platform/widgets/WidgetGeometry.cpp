/*
 * Boxes a rectangle that a matrix has moved, and appends quads to a fill.
 */
#include "platform/widgets/WidgetGeometry.h"

namespace veldrane {

Bounds Bounds::Around(const Vec4& edges, const Mat4& matrix) {
    const Vec3 right(matrix[0]), up(matrix[1]);
    const Vec3 center = Vec3(matrix[3]) + right * ((edges.x + edges.z) / 2) + up * ((edges.y + edges.w) / 2);
    // The absolute value on each axis keeps the extents positive under turning and mirroring: a
    // 100 by 40 rectangle turned by 90 degrees gets extents of 20 and 50.
    const Vec3 extents = glm::abs(right * ((edges.z - edges.x) / 2)) + glm::abs(up * ((edges.w - edges.y) / 2));
    return {center - extents, center + extents};
}

void AddQuad(WidgetGeometry& geometry, const Vec4& edges, const Vec4& uv, const Color& color) {
    geometry.push_back({{edges.x, edges.y}, {uv.x, uv.y}, color});
    geometry.push_back({{edges.x, edges.w}, {uv.x, uv.w}, color});
    geometry.push_back({{edges.z, edges.w}, {uv.z, uv.w}, color});
    geometry.push_back({{edges.z, edges.y}, {uv.z, uv.y}, color});
}

}  // namespace veldrane
