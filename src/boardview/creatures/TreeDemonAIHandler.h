// The tree demon, which grabs the bubbles around it and is hurt when one of them pops.
#pragma once

#include "boardview/creatures/EntityAIHandler.h"

namespace veldrane {

class WdgtLazyTexture;

class TreeDemonAIHandler final : public EntityAIHandler {
public:
    static void Describe(Type<TreeDemonAIHandler>& type);

    // Turns the pupil after the player's aim, a unit vector.
    void SetEyePosition(const Vec3& direction);

    void OnCreate() override;

private:
    // The eye and its pupil.
    Ref<WdgtLazyTexture> mEye;
    Ref<WdgtLazyTexture> mEye2;
};

}  // namespace veldrane
