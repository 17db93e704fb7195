#include "platform/scene/Transform.h"

#include "platform/core/EngineLog.h"
#include "platform/core/ScopeExit.h"
#include "platform/scene/Behaviour.h"

#include <array>
#include <cstring>

namespace veldrane {
namespace {

const RegisteredType<Transform> kTransformType;

Vec3 Reciprocal(const Vec3& scale) {
    const auto of = [](float value) { return std::isnormal(value) ? 1 / value : 0.0f; };
    return {of(scale.x), of(scale.y), of(scale.z)};
}

// Whether a child that only moves, neither turning nor scaling, may take the parent's columns of turn and scale and
// its rotation as they are: its product adds zeros to them, which changes no finite value but a negative zero.
bool IsPassedOn(const Mat4& world, const Quat& rotation) {
    std::array<uint32_t, 16> matrix;
    std::array<uint32_t, 4> turn;
    std::memcpy(matrix.data(), &world, sizeof matrix);
    std::memcpy(turn.data(), &rotation, sizeof turn);
    constexpr uint32_t kExponent = 0x7f800000, kNegativeZero = 0x80000000;
    bool passes = true;
    for (size_t i = 0; i < matrix.size(); ++i) {
        passes &= (matrix[i] & kExponent) != kExponent && (i >= 12 || matrix[i] != kNegativeZero);
    }
    for (const uint32_t value : turn) passes &= (value & kExponent) != kExponent && value != kNegativeZero;
    return passes;
}

}  // namespace

void Transform::Describe(Type<Transform>& type) { type.Base<Component>().Engine(); }

void Transform::SetParent(Transform* parent, KeepPose keep) {
    GameObject& object = GetGameObject();
    // An object that has had its destruction callbacks cannot be saved by moving it away.
    if (parent == mParent || object.mTearingDown) return;
    if (parent) object.CheckFitsUnder(*parent);
    const ParentChange change{.from = mParent, .to = parent};

    if (keep == KeepPose::World) {
        const Vec3 position = Position();
        const Quat rotation = Rotation();
        const Vec3 scale = WorldScale();
        mLocalPosition = parent ? parent->InverseTransformPoint(position) : position;
        mLocalRotation = parent ? glm::conjugate(parent->Rotation()) * rotation : rotation;
        mLocalScale = parent ? scale * Reciprocal(parent->WorldScale()) : scale;
    }
    Unlink();
    Link(parent);
    MarkStale();

    const bool wasActive = object.ActiveInHierarchy();
    object.RefreshActive();
    if (wasActive) TellParentChanged(change);
}

void Transform::TellParentChanged(const ParentChange& change) {
    // Of the behaviours below, in the order of a walk of the tree, those whose type hears of a new parent; taken
    // before any of them is told, since they may change the tree. Nested calls stack their lists in one, which soon
    // stops growing.
    static auto& told = *new std::vector<Ref<Behaviour>>;
    const size_t first = told.size();
    const ScopeExit drop([first] { told.resize(first); });
    const auto collect = [](const auto& self, const GameObject& object) -> void {
        for (Component* component : object.Components()) {
            if (component->GetType().FrameCallbacks().parentChanged)
                told.emplace_back(static_cast<Behaviour*>(component));
        }
        for (const Transform* child : object.GetTransform().Children()) {
            if (child->GetGameObject().ActiveSelf()) self(self, child->GetGameObject());
        }
    };
    collect(collect, GetGameObject());
    for (size_t i = first, end = told.size(); i < end; ++i) {
        Behaviour* behaviour = told[i].Get();
        if (behaviour && behaviour->IsActiveAndEnabled()) RunGuarded([&] { behaviour->OnParentChanged(change); });
    }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    const Transform* transform = this;
    while (transform && transform != &ancestor) transform = transform->mParent;
    return transform != nullptr;
}

Transform* Transform::Find(std::string_view path) {
    if (path.empty()) return this;
    const size_t slash = path.find('/');
    for (Transform* child : mChildren) {
        if (child->Name() != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::SetLocalPosition(const Vec3& position) {
    if (position == mLocalPosition) return;
    mLocalPosition = position;
    MarkStale();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    if (rotation == mLocalRotation) return;
    // Normalised, so that a rotation which is composed on every frame does not drift into a scale.
    mLocalRotation = glm::normalize(rotation);
    MarkStale();
}

void Transform::SetLocalScale(const Vec3& scale) {
    if (scale == mLocalScale) return;
    mLocalScale = scale;
    MarkStale();
}

void Transform::ResetLocal() {
    SetLocalPosition(Vec3(0));
    SetLocalRotation(Quat(1, 0, 0, 0));
    SetLocalScale(Vec3(1));
}

Quat Transform::Rotation() const {
    if (mStale) UpdateWorldMatrix();
    return mWorldRotation;
}

Vec3 Transform::WorldScale() const {
    if (mStale) UpdateWorldMatrix();
    return mWorldScale;
}

void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(mParent ? mParent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    SetLocalRotation(mParent ? glm::conjugate(mParent->Rotation()) * rotation : rotation);
}

Mat4 Transform::InverseWorldMatrix() const {
    const Mat4 inverse = glm::translate(
        glm::scale(Mat4(1), Reciprocal(mLocalScale)) * glm::mat4_cast(glm::conjugate(mLocalRotation)), -mLocalPosition);
    return mParent ? inverse * mParent->InverseWorldMatrix() : inverse;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // From the root down, one object at a time. Most transforms of a tree neither turn nor scale, and leaving out what
    // would not change the point is faster.
    struct Step {
        Vec3 position;
        Quat unturn;
        Vec3 unscale;
        bool turns;
        bool scales;
    };
    // The steps of the last transform asked, which a screen asks many times in a row as things move under it. They
    // hold while its stamp does, since any change above it makes it stale and stamps it anew.
    struct Chain {
        const Transform* owner = nullptr;
        uint64_t stamp = 0;
        size_t count = 0;
        std::array<Step, 16> steps;
    };
    static Chain chain;
    const auto run = [&world](const Chain& from) {
        Vec3 point = world;
        for (size_t i = 0; i < from.count; ++i) {
            const Step& step = from.steps[i];
            point -= step.position;
            if (step.turns) point = step.unturn * point;
            if (step.scales) point *= step.unscale;
        }
        return point;
    };
    if (chain.owner == this && chain.stamp == mStamp && !mStale) return run(chain);

    // The objects above are held in a list rather than on the stack of calls, which took most of the time; a tree
    // deeper than the list goes on from the deepest object that it could not hold.
    std::array<const Transform*, 16> below;
    size_t count = 0;
    const Transform* top = this;
    for (; top && count < below.size(); top = top->mParent) below[count++] = top;
    if (top) {
        Vec3 point = top->InverseTransformPoint(world);
        while (count > 0) {
            const Transform& transform = *below[--count];
            point -= transform.mLocalPosition;
            if (transform.mLocalRotation != Quat(1, 0, 0, 0)) point = glm::conjugate(transform.mLocalRotation) * point;
            if (transform.mLocalScale != Vec3(1)) point *= Reciprocal(transform.mLocalScale);
        }
        return point;
    }
    // A transform that neither turns nor scales and sits at a place of positive zeros changes no point: taking away
    // such a zero gives every value back as it was, a negative zero included.
    static const Vec3 kNowhere(0);
    Chain made{.owner = mStale ? nullptr : this, .stamp = mStamp};
    for (size_t i = count; i-- > 0;) {
        const Transform& transform = *below[i];
        const Step step{.position = transform.mLocalPosition,
                        .unturn = glm::conjugate(transform.mLocalRotation),
                        .unscale = Reciprocal(transform.mLocalScale),
                        .turns = transform.mLocalRotation != Quat(1, 0, 0, 0),
                        .scales = transform.mLocalScale != Vec3(1)};
        if (step.turns || step.scales || std::memcmp(&step.position, &kNowhere, sizeof kNowhere) != 0) {
            made.steps[made.count++] = step;
        }
    }
    if (made.owner) chain = made;
    return run(made);
}

void Transform::CheckDestroyable() const {
    if (!GetGameObject().mTearingDown) Fail("the transform of {} cannot be destroyed without its object", Name());
}

std::vector<Transform*>& Transform::SceneRoots() {
    static auto* const roots = new std::vector<Transform*>;
    return *roots;
}

void Transform::Link(Transform* parent) {
    mParent = parent;
    if (parent) {
        parent->mChildren.push_back(this);
    } else if (!GetGameObject().IsTemplate()) {
        SceneRoots().push_back(this);
    }
}

void Transform::Unlink() {
    auto& siblings = mParent ? mParent->mChildren : SceneRoots();
    // From the back: pools and teardown take the newest first.
    const auto found = std::find(siblings.rbegin(), siblings.rend(), this);
    if (found != siblings.rend()) siblings.erase(std::prev(found.base()));
    mParent = nullptr;
}

uint64_t Transform::NextStamp() {
    static uint64_t last = 0;
    return ++last;
}

void Transform::MarkStale() {
    if (std::exchange(mStale, true)) return;
    mStamp = NextStamp();
    for (Behaviour* watcher : mWatchers) {
        if (watcher->IsActiveAndEnabled()) watcher->OnTransformChanged();
    }
    for (Transform* child : mChildren) child->MarkStale();
}

Mat4 Transform::LocalMatrix() const {
    // Most transforms do not turn. The identity's matrix is the one that the cast makes of it, to the bit.
    Mat4 local = TurnsLocally() ? glm::mat4_cast(mLocalRotation) : Mat4(1);
    for (int axis = 0; axis < 3; ++axis) local[axis] *= mLocalScale[axis];
    local[3] = Vec4(mLocalPosition, 1);
    return local;
}

bool Transform::TurnsLocally() const {
    // To the bit: a rotation that only compares equal to the identity, with a negative zero, counts as a turn.
    static const Quat kNoTurn(1, 0, 0, 0);
    return std::memcmp(&mLocalRotation, &kNoTurn, sizeof kNoTurn) != 0;
}

bool Transform::PassesOnItsTurn() const {
    if (mPasses == Passes::Unknown) mPasses = IsPassedOn(mWorld, mWorldRotation) ? Passes::Yes : Passes::No;
    return mPasses == Passes::Yes;
}

void Transform::UpdateWorldMatrix() const {
    if (mParent) {
        const Mat4& above = mParent->WorldMatrix();
        if (!TurnsLocally() && mLocalScale == Vec3(1) && mParent->PassesOnItsTurn()) {
            // The product with the local matrix, to the bit, without the work that cannot change it: the place is
            // summed in the product's own order, and the parent's rotation times none is itself.
            mWorld = above;
            mWorld[3] =
                above[0] * mLocalPosition.x + above[1] * mLocalPosition.y + above[2] * mLocalPosition.z + above[3];
            mWorldRotation = mParent->mWorldRotation;
            // It passes on what its parent passed on, if its place is finite too.
            const bool finite = std::isfinite(mWorld[3].x) && std::isfinite(mWorld[3].y) &&
                                std::isfinite(mWorld[3].z) && std::isfinite(mWorld[3].w);
            mPasses = finite ? Passes::Yes : Passes::No;
        } else {
            mWorld = above * LocalMatrix();
            mWorldRotation = mParent->mWorldRotation * mLocalRotation;
            mPasses = Passes::Unknown;
        }
        mWorldScale = mParent->mWorldScale * mLocalScale;
    } else {
        mWorld = LocalMatrix();
        mWorldRotation = mLocalRotation;
        mWorldScale = mLocalScale;
        mPasses = Passes::Unknown;
    }
    mStale = false;
}

}  // namespace veldrane
