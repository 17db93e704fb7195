// The effects that are no more than a burst of particles: ice, water, leaves and the crack of a copy.
#pragma once

#include "boardview/effects/OneShotEffect.h"

namespace veldrane {

class IceCubeCrashHandler final : public OneShotEffect {
public:
    static void Describe(Type<IceCubeCrashHandler>& type);
    static IceCubeCrashHandler* Create(GameObject* parent);

    // The ice breaks.
    void Play();
    // The ice of that shape only cracks.
    void PlayStormEffect(int shape);
};

class WaterBombPangHandler final : public OneShotEffect {
public:
    static void Describe(Type<WaterBombPangHandler>& type);
    static WaterBombPangHandler* Create(GameObject* parent);

    void Play();
    // The splash of a dying creature.
    void PlayBloodFill();
};

// The burst of a cover of leaves.
class LadybugCrashHandler final : public OneShotEffect {
public:
    static void Describe(Type<LadybugCrashHandler>& type);
    static LadybugCrashHandler* Create(GameObject* parent);

    void Play();
};

// Its own template carries what it shows.
class CopyCrackerHandler final : public OneShotEffect {
public:
    static void Describe(Type<CopyCrackerHandler>& type);
    static CopyCrackerHandler* Create(GameObject* parent);

    void Play();
};

}  // namespace veldrane
