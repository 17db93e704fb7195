// The splash of a colour bottle: two clouds of paint that race along its row, one to each side.
#pragma once

#include "boardview/effects/OneShotEffect.h"

namespace veldrane {

class ColorBottleCrashHandler final : public OneShotEffect {
public:
    static void Describe(Type<ColorBottleCrashHandler>& type);
    static ColorBottleCrashHandler* Create(GameObject* parent);

    // A code that is no colour leaves the paint white.
    void Play(int color);

private:
    Routine CoStartAnimation(int color);
    PoolLoan SendDust(int color, float toX) const;
};

}  // namespace veldrane
