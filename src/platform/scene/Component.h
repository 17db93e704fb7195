// A part of a scene object, which owns it. Components that act derive from Behaviour.
#pragma once

#include "platform/core/Type.h"

namespace veldrane {

class GameObject;
class Transform;

class Component : public Object {
public:
    static void Describe(Type<Component>& type);

    // The name of its object.
    const std::string& Name() const override;
    GameObject& GetGameObject() const { return *mGameObject; }
    Transform& GetTransform() const;

    // Another component of the same object, or null.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(TypeOf<T>()));
    }
    Component* GetComponent(const TypeInfo& type) const;

    // The packer calls it on every component of a template. Throw for fields that cannot work, such as the name of a
    // sprite that the atlas lacks.
    virtual void Validate() const {}

protected:
    Component() = default;
    void TearDown() override;

private:
    friend class GameObject;
    GameObject* mGameObject = nullptr;
};

}  // namespace veldrane
