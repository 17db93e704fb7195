// The base of a manager that lives for the whole run on an object of its own, named after its class, under the
// application's root.
#pragma once

#include "foundation/AppRoot.h"

namespace veldrane {

template <class Manager>
class RootManager : public Behaviour {
public:
    // None before Init.
    static inline Ref<Manager> mInstance;

    static void Init() {
        if (!mInstance) mInstance = AppRoot::CreateChild(TypeOf<Manager>().Name()).template AddComponent<Manager>();
    }
    // Null before Init.
    static GameObject* GetGameObject() { return mInstance ? &mInstance->Component::GetGameObject() : nullptr; }

private:
    friend Manager;
    RootManager() = default;
};

}  // namespace veldrane
