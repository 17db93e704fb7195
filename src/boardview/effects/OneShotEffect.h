// The base of the effects that are spawned, placed, played once and then return themselves to their pool. What they
// show mostly lives at the scene's root, on loan: it goes back too when a level load cuts the effect short.
#pragma once

#include "boardview/ViewTools.h"

namespace veldrane {

class OneShotEffect : public Behaviour {
public:
    static void Describe(Type<OneShotEffect>& type);

protected:
    struct Timing {
        // How long the particles stay, and how long the effect stays after them.
        float shownSeconds;
        float restSeconds;
    };

    OneShotEffect() = default;

    // The particle template at the effect's place, or null.
    GameObject* SpawnParticles(std::string_view file) const { return SpawnAt(file, GetTransform().Position()); }
    // Gives the particles back when their time is over, and then the effect. Without particles only the rest remains.
    void Run(std::string_view label, GameObject* particles, Timing timing);
    void RecycleAfter(std::string_view label, float seconds) { Run(label, nullptr, {0, seconds}); }
    void Recycle() { PrefabPoolExtensions::GreenRecycle(GetGameObject()); }

private:
    Routine CoRun(PoolLoan particles, Timing timing);
};

}  // namespace veldrane
