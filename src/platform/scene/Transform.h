// The place of a scene object in the tree and in space. Every object has one, and it cannot be destroyed alone.
#pragma once

#include "platform/scene/Component.h"

namespace veldrane {

class Behaviour;
struct ParentChange;

enum class KeepPose { World, Local };

class Transform final : public Component {
public:
    static void Describe(Type<Transform>& type);

    Transform* Parent() const { return mParent; }
    // Null makes it a root. It becomes the last child. Throws for a cycle or a destroyed parent.
    void SetParent(Transform* parent, KeepPose keep = KeepPose::World);
    // True for itself too.
    bool IsChildOf(const Transform& ancestor) const;

    // Re-parenting and destruction change the list: walk by index when callbacks can run.
    std::span<Transform* const> Children() const { return mChildren; }
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    // Throws when there is no such child.
    Transform& Child(int index) const { return *At(mChildren, index); }
    // By name or by a path of names such as "Bar/Fill", inactive objects included; the empty path is itself.
    Transform* Find(std::string_view path);

    const Vec3& LocalPosition() const { return mLocalPosition; }
    const Quat& LocalRotation() const { return mLocalRotation; }
    const Vec3& LocalScale() const { return mLocalScale; }
    Vec3 LocalEulerAngles() const { return EulerAngles(mLocalRotation); }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(RotationFromEuler(degrees)); }
    // Position zero, no rotation, scale one.
    void ResetLocal();

    Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
    Quat Rotation() const;
    // Exact unless a rotation lies between uneven scales.
    Vec3 WorldScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);

    // From local space to the parent's.
    Mat4 LocalMatrix() const;
    // From local to world space.
    const Mat4& WorldMatrix() const {
        if (mStale) UpdateWorldMatrix();
        return mWorld;
    }
    // An axis scaled to zero comes back as zero, never as NaN.
    Mat4 InverseWorldMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const { return Vec3(WorldMatrix() * Vec4(local, 1)); }
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // Directions only turn; they are neither moved nor scaled.
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::conjugate(Rotation()) * world; }

private:
    friend class Behaviour;
    friend class GameObject;
    friend class TreeBuilder;

    void CheckDestroyable() const override;

    static std::vector<Transform*>& SceneRoots();
    void Link(Transform* parent);
    void Unlink();
    static uint64_t NextStamp();
    void MarkStale();
    // Tells the live behaviours below, itself included, that it has a new parent.
    void TellParentChanged(const ParentChange& change);
    void UpdateWorldMatrix() const;
    bool TurnsLocally() const;
    // Of a transform whose world pose is up to date. Worked out once for each pose, however many children ask.
    bool PassesOnItsTurn() const;

    Vec3 mLocalPosition{0};
    Quat mLocalRotation{1, 0, 0, 0};
    Vec3 mLocalScale{1};
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    std::vector<Behaviour*> mWatchers;
    // Composed down the chain of parents, as the matrix is: the same values that walking up it would give.
    mutable Mat4 mWorld{1};
    mutable Quat mWorldRotation{1, 0, 0, 0};
    mutable Vec3 mWorldScale{1};
    // Whatever lies below a stale transform is stale too.
    mutable bool mStale = true;
    // What PassesOnItsTurn gives for its world pose, once it has been worked out for that pose.
    enum class Passes : uint8_t { Unknown, Yes, No };
    mutable Passes mPasses = Passes::Unknown;
    // New whenever it goes stale, and never that of another transform: what was worked out from the transforms above
    // it holds while it is not stale and its stamp is the same.
    uint64_t mStamp = NextStamp();
};

}  // namespace veldrane
