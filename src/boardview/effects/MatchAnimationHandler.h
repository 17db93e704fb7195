// The burst of a bubble: juice in its colour, clear water, a puff of cloud, or splinters of wood or stone.
#pragma once

#include "boardview/effects/OneShotEffect.h"

namespace veldrane {

class MatchAnimationHandler final : public OneShotEffect {
public:
    // This code and those above it burst as clear water.
    static constexpr int kNoColor = 7;

    static void Describe(Type<MatchAnimationHandler>& type);
    static MatchAnimationHandler* Create(GameObject* parent);

    void Play(int color);
    void PlayCloudEffect();
    void PlayWoodEffect();
    void PlayStoneEffect();
    // The first shape of wood is a stone.
    void PlaySplinters(int woodShape) { woodShape == 0 ? PlayStoneEffect() : PlayWoodEffect(); }

private:
    // Particles that carry a FlowParticleHandler return themselves, and the effect does not wait for them.
    void RunFlow(std::string_view label, std::string_view file, Timing timing);
};

}  // namespace veldrane
