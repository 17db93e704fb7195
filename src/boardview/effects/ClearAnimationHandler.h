// The banner of a cleared level, which returns itself to its pool.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class WdgtLazyTexture;

class ClearAnimationHandler final : public Behaviour {
public:
    static void Describe(Type<ClearAnimationHandler>& type);
    static ClearAnimationHandler* Create(GameObject* parent);

    void PlayHappyPop();

    void OnCreate() override;

private:
    Routine CoHappyPop();

    Ref<WdgtLazyTexture> mGreatTex;
};

}  // namespace veldrane
