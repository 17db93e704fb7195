/*
 * Builds, searches, switches and destroys the objects of the scene tree. Parent and child links
 * are held by the transforms, so the recursive searches pass from object to transform and back.
 * Active state is cached in each object: a change first rewrites the flags of the subtree, then
 * refreshes the behaviours found there. Destruction has two passes, the callbacks of the whole
 * tree and then the ending of children and components. Callbacks can lead back into this code, so
 * the loops that run them go over snapshots of Refs.
 */
#include "platform/scene/GameObject.h"

#include "platform/core/ScopeExit.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/TreeBuilder.h"

#include <array>

namespace veldrane {
namespace {

const RegisteredType<GameObject> kGameObjectType;

constexpr int kLayerCount = 32;
// Only these five numbers have names; SetLayer takes the others below 32 as well.
constexpr std::array<std::pair<std::string_view, int>, 5> kLayers{
    {{"Default", 0}, {"Wdgt", 5}, {"Player", 8}, {"Shadow", 9}, {"Map", 10}}};

// Depth first, parents before children. An inactive object ends the search of its whole branch,
// since nothing below it can be active. An object with the right name but no active match for
// `below` does not end it: the search goes on among its children.
GameObject* FindActive(Transform& from, std::string_view name, std::string_view below) {
    if (!from.GetGameObject().ActiveInHierarchy()) return nullptr;
    Transform* found = from.Name() == name ? from.Find(below) : nullptr;
    if (found && found->GetGameObject().ActiveInHierarchy()) return &found->GetGameObject();
    for (Transform* child : from.Children()) {
        if (GameObject* deeper = FindActive(*child, name, below)) return deeper;
    }
    return nullptr;
}

// The behaviours and children of the trees being retired, those of a nested call above its caller's. Kept, and made
// with room for more than the largest of the game's trees holds along one branch, so that retiring allocates nothing.
constexpr size_t kRetiringRoom = 1024;

template <class T>
std::vector<T> WithRoom(size_t room) {
    std::vector<T> list;
    list.reserve(room);
    return list;
}

std::vector<Ref<Behaviour>> gRetiringBehaviours = WithRoom<Ref<Behaviour>>(kRetiringRoom);
std::vector<Ref<Transform>> gRetiringChildren = WithRoom<Ref<Transform>>(kRetiringRoom);

// Takes back what a call added to one of those lists, however the call ends.
template <class T>
auto DropFrom(std::vector<T>& list) {
    // Notes the size at the moment of the call, so it must come before anything is appended. The
    // size is kept rather than an iterator, which a growing list would invalidate.
    return ScopeExit(
        [&list, first = list.size()] { list.erase(list.begin() + static_cast<ptrdiff_t>(first), list.end()); });
}

}  // namespace

GameObject::GameObject(std::string name, bool isTemplate) : mName(std::move(name)), mIsTemplate(isTemplate) {
    // The transform goes in first, which gives Components() its order and lets TearDown, working
    // from the back, end it last.
    mTransform = &Lifetime::Adopt(new Transform);
    mTransform->mGameObject = this;
    mComponents.push_back(mTransform);
}

void GameObject::Describe(Type<GameObject>& type) { type.Base<Object>().Engine().Field("name", &GameObject::mName); }

GameObject& GameObject::Create(std::string name, Transform* parent) {
    // A child made under a template is a template too, and so stays inactive.
    GameObject& object = TreeBuilder::Make(std::move(name), parent, parent && parent->GetGameObject().IsTemplate());
    object.RefreshActive();
    return object;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    const size_t slash = nameOrPath.find('/');
    // "A/B/C" is split into "A", looked for anywhere in the scene, and "B/C", looked up from each
    // object called "A".
    const std::string_view below = slash == std::string_view::npos ? "" : nameOrPath.substr(slash + 1);
    for (Transform* root : Roots()) {
        if (GameObject* found = FindActive(*root, nameOrPath.substr(0, slash), below)) return found;
    }
    return nullptr;
}

std::span<Transform* const> GameObject::Roots() { return Transform::SceneRoots(); }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) Fail("{} is not a layer", layer);
    mLayer = layer;
}

void GameObject::SetActive(bool active) {
    // Setting the value it already has does nothing, so no behaviour is refreshed twice.
    if (std::exchange(mActiveSelf, active) != active) RefreshActive();
}

Component& GameObject::AddComponent(const TypeInfo& type) {
    Component& component = Attach(type);
    if (auto* behaviour = component.As<Behaviour>()) behaviour->Refresh();
    return component;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (Component* component : mComponents) {
        if (component->GetType().IsA(type)) return component;
    }
    return nullptr;
}

Component& GameObject::RequireComponent(const TypeInfo& type) const {
    Component* component = GetComponent(type);
    if (!component) Fail("{} has no {}", mName, type.Name());
    return *component;
}

Component* GameObject::GetComponentInParent(const TypeInfo& type) const {
    for (const Transform* at = mTransform; at; at = at->Parent()) {
        if (Component* component = at->GetComponent(type)) return component;
    }
    return nullptr;
}

// The object itself is searched even when it is switched off. Children are judged by their own
// switch and not by ActiveInHierarchy, so the search also works inside a template.
Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    if (Component* own = GetComponent(type)) return own;
    for (const Transform* child : mTransform->Children()) {
        const GameObject& object = child->GetGameObject();
        if (!includeInactive && !object.mActiveSelf) continue;
        if (Component* found = object.GetComponentInChildren(type, includeInactive)) return found;
    }
    return nullptr;
}

bool GameObject::SendMessage(std::string_view method, std::string_view argument) {
    bool received = false;
    // A called method may add or remove components, so the loop runs over a copy. One added
    // meanwhile is not called, and a Ref that has become null is passed over.
    for (const Ref<Component>& component : std::vector<Ref<Component>>(mComponents.begin(), mComponents.end())) {
        if (const MethodInfo* found = component ? component->GetType().FindMethod(method) : nullptr) {
            found->call(*component, argument);
            received = true;
        }
    }
    return received;
}

bool GameObject::IsHeld() const {
    return Object::IsHeld() || std::ranges::any_of(mComponents, &Component::IsHeld) ||
           std::ranges::any_of(mTransform->Children(),
                               [](Transform* child) { return child->GetGameObject().IsHeld(); });
}

// Every callback of the tree runs before any part of it is gone.
void GameObject::TearDown() {
    RetireTree();
    // Each pass has to take the last child off the list, or the loop would not end.
    while (!mTransform->mChildren.empty()) {
        Transform& child = *mTransform->mChildren.back();
        Lifetime::End(child.GetGameObject());
        // Still there when it was the child's destruction that led to this one.
        if (child.mParent) child.Unlink();
    }
    // Must come before the loop below, which ends the transform along with the other components.
    mTransform->Unlink();
    while (!mComponents.empty()) {
        Component& component = *mComponents.back();
        Lifetime::End(component);
        Detach(component);
    }
}

void GameObject::RetireTree() {
    // The mark stops a second retirement when a callback destroys this object again. It also keeps
    // UpdateActiveFlags from switching the object back on while its callbacks run.
    if (std::exchange(mTearingDown, true)) return;
    Lifetime::Doom(*this);
    mActiveInHierarchy = false;

    // By index and by copy: the nested calls that the callbacks lead to add to the same lists.
    const auto dropBehaviours = DropFrom(gRetiringBehaviours);
    // Entries before this index belong to calls still running. If an outer call holds 3, a nested
    // one starts at index 3 and cuts the list back to 3 when it ends, leaving the outer entries as
    // they were.
    const size_t firstBehaviour = gRetiringBehaviours.size();
    GetComponents(gRetiringBehaviours);
    for (size_t i = firstBehaviour, end = gRetiringBehaviours.size(); i < end; ++i) {
        if (const Ref<Behaviour> behaviour = gRetiringBehaviours[i]) behaviour->Retire();
    }
    // A callback may take a child elsewhere, as when it gives one back to its pool.
    const auto dropChildren = DropFrom(gRetiringChildren);
    const size_t firstChild = gRetiringChildren.size();
    // Taken after the behaviours' callbacks, so children which those moved away are not in it; the
    // parent check below catches the ones moved by a sibling's callbacks.
    gRetiringChildren.insert(gRetiringChildren.end(), mTransform->mChildren.begin(), mTransform->mChildren.end());
    for (size_t i = firstChild, end = gRetiringChildren.size(); i < end; ++i) {
        const Ref<Transform> child = gRetiringChildren[i];
        if (child && child->Parent() == mTransform) child->GetGameObject().RetireTree();
    }
}

void GameObject::Walk(bool includeInactive, const std::function<void(const GameObject&)>& visit) const {
    visit(*this);
    for (const Transform* child : mTransform->Children()) {
        const GameObject& object = child->GetGameObject();
        if (includeInactive || object.mActiveSelf) object.Walk(includeInactive, visit);
    }
}

Component& GameObject::Attach(const TypeInfo& type) {
    if (IsDestroyed()) Fail("cannot add a {} to {}, which is destroyed", type.Name(), mName);
    // Transform is refused because the constructor has already given the object its one. The IsA
    // test must precede the cast, which checks nothing itself.
    const bool addable = type.IsA(TypeOf<Component>()) && &type != &TypeOf<Transform>();
    auto* component = addable ? static_cast<Component*>(type.Create()) : nullptr;
    if (!component) Fail("{} cannot be added to an object", type.Name());
    component->mGameObject = this;
    return *mComponents.emplace_back(component);
}

void GameObject::Detach(Component& component) { std::erase(mComponents, &component); }

void GameObject::CheckFitsUnder(const Transform& parent) const {
    // A parent inside this object's own tree would close a loop, and the recursive walks would
    // never return.
    if (parent.IsChildOf(*mTransform)) Fail("{} cannot be put under itself", mName);
    TreeBuilder::CheckParent(mName, parent, mIsTemplate);
}

void GameObject::RefreshActive() {
    const bool wasActive = mActiveInHierarchy;
    const Transform* parent = mTransform->Parent();
    // All flags of the subtree are settled before the first behaviour is refreshed, so a callback
    // sees no half-updated tree. An object without a parent counts as having an active one.
    UpdateActiveFlags(!parent || parent->GetGameObject().mActiveInHierarchy);
    // Branches that are switched off can be left out: they were inactive before and still are.
    if (mActiveInHierarchy != wasActive) ForEachBehaviour(false, [](Behaviour& behaviour) { behaviour.Refresh(); });
}

void GameObject::UpdateActiveFlags(bool parentActive) {
    const bool active = parentActive && mActiveSelf && !mIsTemplate && !mTearingDown;
    // An unchanged flag ends the descent, as the flags below depend on it and have not changed
    // either. When a parent comes on, a child that is switched off stays false and its branch is
    // not visited.
    if (std::exchange(mActiveInHierarchy, active) == active) return;
    for (const Transform* child : mTransform->Children()) child->GetGameObject().UpdateActiveFlags(active);
}

namespace {

// As GetComponentsInChildren, without a call through a function for each object: objects move by the dozen in a
// frame, and each move tells the behaviours below it.
void CollectBehaviours(const GameObject& object, bool includeInactive, std::vector<Ref<Behaviour>>& found) {
    object.GetComponents(found);
    for (const Transform* child : object.GetTransform().Children()) {
        const GameObject& below = child->GetGameObject();
        if (includeInactive || below.ActiveSelf()) CollectBehaviours(below, includeInactive, found);
    }
}

}  // namespace

void GameObject::ForEachBehaviour(bool includeInactive, const std::function<void(Behaviour&)>& action) const {
    // Nested calls stack their snapshots in one list, which soon stops growing.
    static auto& snapshots = *new std::vector<Ref<Behaviour>>;
    const size_t first = snapshots.size();
    // Also runs when an action throws, so the outer call finds its own entries at the end of the
    // list again.
    const ScopeExit drop([first] { snapshots.resize(first); });
    CollectBehaviours(*this, includeInactive, snapshots);
    for (size_t i = first, end = snapshots.size(); i < end; ++i) {
        // The pointer is taken out before the call, because a nested call may grow the list and
        // move its elements.
        if (Behaviour* behaviour = snapshots[i].Get()) action(*behaviour);
    }
}

// The match is exact: "Shadow" gives 9, "shadow" gives -1.
int LayerByName(std::string_view name) {
    for (const auto& [known, layer] : kLayers) {
        if (known == name) return layer;
    }
    return -1;
}

}  // namespace veldrane
