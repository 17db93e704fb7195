// The beam that reaches out from a colour mine to a bubble of its colour.
#pragma once

#include "boardview/effects/OneShotEffect.h"

namespace veldrane {

class ColorMineCrashHandler final : public OneShotEffect {
public:
    static void Describe(Type<ColorMineCrashHandler>& type);
    static ColorMineCrashHandler* Create(GameObject* parent);

    // The beam grows from `from` to where the effect stands, at `speed` world units per second.
    void Play(Vec3 from, float speed);

    void OnDestroy() override { mBeam.GiveBack(); }

private:
    void GrowBeam(const Vec3& from, float speed);

    // A slow beam outlasts the routine, and goes back when it arrives or when the effect is used again.
    PoolLoan mBeam;
};

}  // namespace veldrane
