/*
 * Makes objects and copies whole trees without activating them, which is left to Wake. Copy works
 * in two passes: CopyShape makes all objects and components and notes each original with its copy,
 * then the fields are copied with their pointers redirected through those notes. Only after that
 * does the new tree go under its parent.
 */
#include "platform/scene/TreeBuilder.h"

#include "platform/scene/Transform.h"

namespace veldrane {

GameObject& TreeBuilder::Make(std::string name, Transform* parent, bool isTemplate) {
    // Checked before anything is made, so a refusal leaves no stray object.
    if (parent) CheckParent(name, *parent, isTemplate);
    GameObject& object = Lifetime::Adopt(new GameObject(std::move(name), isTemplate));
    object.mTransform->Link(parent);
    if (parent) object.mLayer = parent->GetGameObject().mLayer;
    return object;
}

void TreeBuilder::CheckParent(std::string_view name, const Transform& parent, bool isTemplate) {
    if (parent.IsDestroyed()) Fail("{} cannot be put under a destroyed object", name);
    if (parent.GetGameObject().IsTemplate() != isTemplate)
        Fail("{} cannot move between a template and the scene", name);
}

GameObject& TreeBuilder::Copy(const GameObject& original, Transform* parent) {
    if (original.IsDestroyed()) Fail("{} cannot be copied after its destruction", original.Name());
    // A copy is always a scene object, even when the original is a template.
    if (parent) CheckParent(original.Name(), *parent, false);

    // Made apart from its parent, which may lie inside the original.
    Copies copies;
    GameObject& root = CopyShape(original.GetTransform().GetGameObject(), nullptr, copies);
    std::ranges::sort(copies);
    // A pointer into the copied tree becomes one to the matching copy; any other, null included,
    // stays as it is. The binary search relies on the sort above.
    const Remap remap = [&copies](Object* object) {
        const auto found = std::ranges::lower_bound(copies, object, {}, &Copies::value_type::first);
        return found != copies.end() && found->first == object ? found->second : object;
    };
    for (const auto& [from, to] : copies) from->GetType().CopyFields(from, to, remap);

    // CopyShape made the root without a parent, which listed it among the scene's roots.
    root.mTransform->Unlink();
    root.mTransform->Link(parent);
    return root;
}

GameObject& TreeBuilder::CopyShape(GameObject& original, Transform* parent, Copies& copies) {
    GameObject& copy = Make(original.mName, parent, false);
    copy.mTag = original.mTag;
    // Replaces the layer that Make took from the parent.
    copy.mLayer = original.mLayer;
    copy.mActiveSelf = original.mActiveSelf;
    copy.mTransform->mLocalPosition = original.mTransform->mLocalPosition;
    copy.mTransform->mLocalRotation = original.mTransform->mLocalRotation;
    copy.mTransform->mLocalScale = original.mTransform->mLocalScale;

    copies.emplace_back(&original, &copy);
    for (Component* component : original.mComponents) {
        // Make has already given the copy its transform, so that one is paired, not attached
        // again.
        copies.emplace_back(component,
                            component == original.mTransform ? copy.mTransform : &copy.Attach(component->GetType()));
    }
    for (const Transform* child : original.mTransform->Children())
        CopyShape(child->GetGameObject(), copy.mTransform, copies);
    return copy;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    GameObject& copy = TreeBuilder::Copy(original, parent);
    TreeBuilder::Wake(copy);
    return copy;
}

}  // namespace veldrane
