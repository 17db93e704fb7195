// The object that items are lifted to while they are dragged, so that no panel clips or covers them.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class DragDropRoot final : public Behaviour {
public:
    static void Describe(Type<DragDropRoot>& type);

    // Of the one that was enabled last, while it is enabled.
    static inline Ref<Transform> root;

    void OnEnable() override { root = GetTransform(); }
    void OnDisable() override;
};

// Marks a drop target, and names the transform that a script should put a dropped item under.
class DragDropContainer final : public Behaviour {
public:
    static void Describe(Type<DragDropContainer>& type);

    void OnStart() override;

    // Its own, unless it is set.
    Ref<Transform> reparentTarget;
};

}  // namespace veldrane
