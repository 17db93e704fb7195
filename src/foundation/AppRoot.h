// The application's root component, as the layers below the application shell know it. The managers that last for the
// whole run hang under its object.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

struct AppRoot {
    // The application component publishes itself here.
    static inline Ref<Behaviour> component;

    // At the top of the scene while there is no root.
    static GameObject& CreateChild(std::string name) {
        return GameObject::Create(std::move(name), component ? &component->GetTransform() : nullptr);
    }
};

}  // namespace veldrane
