// The beam of a lightning bubble, across the whole screen at the bubble's height.
#pragma once

#include "boardview/effects/OneShotEffect.h"

namespace veldrane {

class LightningCrashHandler final : public OneShotEffect {
public:
    static void Describe(Type<LightningCrashHandler>& type);
    static LightningCrashHandler* Create(GameObject* parent);

    void Play();
};

}  // namespace veldrane
