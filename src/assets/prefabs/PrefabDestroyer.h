// On a pooled template's root: makes a second give-back harmless, and tells the pool when an instance is destroyed.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class PrefabDestroyer final : public Behaviour {
public:
    static void Describe(Type<PrefabDestroyer>& type);

    void OnEnable() override { mIsDestroy = false; }
    void OnDestroy() override;

    // The object has been given back.
    bool mIsDestroy = false;
};

}  // namespace veldrane
