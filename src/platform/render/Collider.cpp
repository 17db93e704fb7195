/*
 * Tests a ray against one box that its object may turn and scale. Colliders of every kind enter
 * the same LiveList when enabled and leave it when disabled, so All covers both the 3D and the 2D
 * ones.
 */
#include "platform/render/Collider.h"

namespace veldrane {
namespace {

const RegisteredType<Collider> kColliderType;
const RegisteredType<BoxCollider> kBoxColliderType;
const RegisteredType<Collider2D> kCollider2DType;
const RegisteredType<BoxCollider2D> kBoxCollider2DType;

}  // namespace

void HitBox::Describe(Type<HitBox>& type) {
    type.Base<Behaviour>().Field("center", &HitBox::center).Field("size", &HitBox::size);
}
void Collider::Describe(Type<Collider>& type) { type.Base<HitBox>().Engine(); }
void BoxCollider::Describe(Type<BoxCollider>& type) { type.Base<Collider>().Engine(); }
void Collider2D::Describe(Type<Collider2D>& type) { type.Base<HitBox>().Engine(); }
void BoxCollider2D::Describe(Type<BoxCollider2D>& type) { type.Base<Collider2D>().Engine(); }

std::span<HitBox* const> HitBox::All() { return LiveList<HitBox>::All(); }
void HitBox::OnEnable() { LiveList<HitBox>::Add(*this); }
void HitBox::OnDisable() { LiveList<HitBox>::Remove(*this); }

// Narrows the stretch of the ray that lies between each pair of opposite faces. The faces are taken in world space, so
// a box whose object has no depth scale can still be hit.
std::optional<float> HitBox::Raycast(const Ray& ray, float maxDistance) const {
    if (!IsActiveAndEnabled()) return std::nullopt;
    const Mat4& toWorld = GetTransform().WorldMatrix();
    // The matrix's columns are the object's axes in world space, so these are the box's full
    // edges: a column (2, 0, 0) and a size of 3 give (6, 0, 0).
    const Vec3 edges[] = {Vec3(toWorld[0]) * size.x, Vec3(toWorld[1]) * size.y, Vec3(toWorld[2]) * size.z};
    const Vec3 facing = glm::cross(edges[0], edges[1]);
    // Drops a box without width or height and, as the test is negated, one with NaN. Depth plays
    // no part here.
    if (!(glm::dot(facing, facing) > 0)) return std::nullopt;

    // Not of unit length. The same factor is in reach, start and pace, so it cancels out in the
    // comparison and the divisions below.
    const Vec3 normals[] = {glm::cross(edges[1], facing), glm::cross(facing, edges[0]), facing};
    const Vec3 offset = ray.origin - GetTransform().TransformPoint(center);
    float enter = 0;
    float leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float reach = std::abs(glm::dot(edges[axis], normals[axis])) / 2;
        const float start = glm::dot(offset, normals[axis]);
        const float pace = glm::dot(ray.direction, normals[axis]);
        // The ray runs along this pair of faces and never crosses them: it is between them all the
        // way or misses the box. Dividing by the pace would be meaningless.
        if (pace == 0) {
            if (!(std::abs(start) <= reach)) return std::nullopt;
            continue;
        }
        // With a reach of 1, a start of -5 and a pace of 1, the faces are met at 4 and 6. A
        // negative pace swaps the two, hence the min and max below.
        const float first = (-reach - start) / pace;
        const float second = (reach - start) / pace;
        enter = std::max(std::min(first, second), enter);
        leave = std::min(std::max(first, second), leave);
    }
    // Equality has to count, since a flat box is entered and left at the same distance. A ray that
    // starts inside gives 0, the value that enter began with.
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

}  // namespace veldrane
