// Fireballs: the big one of a bomb or a dying creature, and the small one of whatever a blast catches.
#pragma once

#include "boardview/effects/OneShotEffect.h"

namespace veldrane {

class SpriteAnimator;

class BurningHandler : public OneShotEffect {
public:
    static void Describe(Type<BurningHandler>& type);

    void OnCreate() override;

protected:
    BurningHandler() = default;
    void Burn(float maxTiltDegrees, float scale);

private:
    Ref<SpriteAnimator> mSpriteRenderer;
};

class BurningBigHandler final : public BurningHandler {
public:
    static void Describe(Type<BurningBigHandler>& type);
    static BurningBigHandler* Create(GameObject* parent);
    static BurningBigHandler* CreateBurningCat(GameObject* parent);

    void Play() { Burn(10, 1); }
};

class BurningSmallHandler final : public BurningHandler {
public:
    static void Describe(Type<BurningSmallHandler>& type);
    static BurningSmallHandler* Create(GameObject* parent);

    void Play() { Burn(20, 0.42f); }
};

}  // namespace veldrane
