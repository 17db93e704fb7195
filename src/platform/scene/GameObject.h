// A named object of the scene or of a template, with its transform and components. The scene owns it; destroying it
// destroys its components and its children.
#pragma once

#include "platform/scene/Component.h"

namespace veldrane {

class Behaviour;

class GameObject final : public Object {
public:
    static void Describe(Type<GameObject>& type);

    // A new, active, empty object. Under a parent it starts at the parent's origin and takes its layer.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The first active object of that name anywhere in the scene; with slashes, a path that starts at such a one.
    static GameObject* Find(std::string_view nameOrPath);
    // The scene's objects that have no parent, oldest first.
    static std::span<Transform* const> Roots();

    const std::string& Name() const override { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    int Layer() const { return mLayer; }
    // Throws outside 0..31.
    void SetLayer(int layer);

    Transform& GetTransform() const { return *mTransform; }

    bool ActiveSelf() const { return mActiveSelf; }
    // Never true in a template.
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);
    bool IsTemplate() const { return mIsTemplate; }

    // On an active object OnCreate and OnEnable run before this returns.
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(TypeOf<T>()));
    }
    Component& AddComponent(const TypeInfo& type);
    template <class T>
    T& GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }

    // In the order they were added, the transform first. Every search below matches derived types too.
    std::span<Component* const> Components() const { return mComponents; }
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(TypeOf<T>()));
    }
    // Throws, naming the object and the type, when there is none.
    template <class T>
    T& RequireComponent() const {
        return static_cast<T&>(RequireComponent(TypeOf<T>()));
    }
    Component& RequireComponent(const TypeInfo& type) const;

    // This object first, then upwards.
    template <class T>
    T* GetComponentInParent() const {
        return static_cast<T*>(GetComponentInParent(TypeOf<T>()));
    }
    Component* GetComponentInParent(const TypeInfo& type) const;

    // This object first, then depth first. Without `includeInactive`, children that are switched off are passed over.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(GetComponentInChildren(TypeOf<T>(), includeInactive));
    }
    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;

    // These append to the caller's list.
    template <class T>
    void GetComponents(std::vector<Ref<T>>& found) const {
        for (Component* component : mComponents) {
            if (T* match = component->As<T>()) found.emplace_back(match);
        }
    }
    template <class T>
    void GetComponentsInChildren(std::vector<Ref<T>>& found, bool includeInactive = false) const {
        Walk(includeInactive, [&found](const GameObject& object) { object.GetComponents(found); });
    }

    // Calls the described method of that name on every component that has one; false when none has.
    bool SendMessage(std::string_view method, std::string_view argument = {});

    bool IsHeld() const override;

private:
    friend class Behaviour;
    friend class Component;
    friend class Transform;
    friend class TreeBuilder;
    friend class FrameLoop;

    GameObject(std::string name, bool isTemplate);
    void TearDown() override;

    // The visitor must not change the tree.
    void Walk(bool includeInactive, const std::function<void(const GameObject&)>& visit) const;
    // Adds a component that gets no callbacks yet.
    Component& Attach(const TypeInfo& type);
    void Detach(Component& component);
    void CheckFitsUnder(const Transform& parent) const;
    void RefreshActive();
    void UpdateActiveFlags(bool parentActive);
    void RetireTree();
    // Over a snapshot, so the action may change anything.
    void ForEachBehaviour(bool includeInactive, const std::function<void(Behaviour&)>& action) const;

    std::string mName;
    std::string mTag = "Untagged";
    Transform* mTransform = nullptr;
    std::vector<Component*> mComponents;
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mIsTemplate = false;
    bool mTearingDown = false;
};

// Copies a template, or an object of the scene, with its children. References inside the copied tree point into the
// copy. The copy keeps the original's name and local pose, and an active one has had OnCreate and OnEnable on return:
// first the object's own components in order, then its children's.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

// -1 for a name that is no layer.
int LayerByName(std::string_view name);

}  // namespace veldrane
