// Boxes that rays hit: what makes an object touchable. There is no physics. A disabled one is hit by nothing.
#pragma once

#include "platform/render/LiveList.h"
#include "platform/render/Ray.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

// What the 3D and the 2D colliders share.
class HitBox : public Behaviour {
public:
    static void Describe(Type<HitBox>& type);

    // Those that are active and enabled, in no particular order.
    static std::span<HitBox* const> All();

    // How far along the ray the box begins; none when it is missed or lies beyond `maxDistance`.
    std::optional<float> Raycast(const Ray& ray, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

    // In the object's own space. A depth of 0 is a flat rectangle.
    Vec3 center{0};
    Vec3 size{1, 1, 0};

protected:
    HitBox() = default;

private:
    friend class LiveList<HitBox>;
    size_t mLiveIndex = 0;
};

class Collider : public HitBox {
public:
    static void Describe(Type<Collider>& type);

protected:
    Collider() = default;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Type<BoxCollider>& type);
};

class Collider2D : public HitBox {
public:
    static void Describe(Type<Collider2D>& type);

protected:
    Collider2D() = default;
};

class BoxCollider2D final : public Collider2D {
public:
    static void Describe(Type<BoxCollider2D>& type);
};

}  // namespace veldrane
