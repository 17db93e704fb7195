/*
 * Spawns the particles of a burst and then retires the effect. Play lends its particles to Run,
 * which gives them back, while RunFlow leaves that to the particles if they can do it themselves.
 */
#include "boardview/effects/MatchAnimationHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/particles/FlowParticleHandler.h"
#include "boardview/particles/JuiceExplosionHandler.h"

namespace veldrane {
namespace {

const RegisteredType<MatchAnimationHandler> kMatchAnimationHandlerType;

}  // namespace

void MatchAnimationHandler::Describe(Type<MatchAnimationHandler>& type) { type.Base<OneShotEffect>(); }

MatchAnimationHandler* MatchAnimationHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<MatchAnimationHandler>(parent, "addons/pembas/MatchAnimation");
}

void MatchAnimationHandler::Play(int color) {
    // All codes below 7 count as juice, negative ones too, and reach Init unchanged.
    const bool isJuice = color < kNoColor;
    GameObject* particles = SpawnParticles(isJuice ? "addons/pembas/JuiceExplosion" : "addons/pembas/BubbleExplosion");
    if (auto* juice = isJuice && particles ? particles->GetComponent<JuiceExplosionHandler>() : nullptr)
        juice->Init(color);
    Run("CoStartAnimation", particles, {1, 2});
}

void MatchAnimationHandler::PlayCloudEffect() {
    RunFlow("CoStartCloudEffect", "addons/pembas/CloudExplosion", {1, 0.8f});
}

void MatchAnimationHandler::PlayWoodEffect() {
    RunFlow("CoStartWoodExplosion", "addons/pembas/WoodExplosion", {1, 0.8f});
}

void MatchAnimationHandler::PlayStoneEffect() {
    RunFlow("CoStartStoneExplosion", "addons/pembas/StoneExplosion", {1, 2});
}

void MatchAnimationHandler::RunFlow(std::string_view label, std::string_view file, Timing timing) {
    GameObject* particles = SpawnParticles(file);
    if (auto* flow = particles ? particles->GetComponent<FlowParticleHandler>() : nullptr) {
        flow->DeadToGreenRecycle(timing.shownSeconds);
        // Dropped so that Run takes no loan on an object that returns itself, which would give it
        // back twice. Run then waits for the rest alone: a cloud effect ends after 0.8 s, instead
        // of 1.8 s with particles on loan.
        particles = nullptr;
    }
    Run(label, particles, timing);
}

}  // namespace veldrane
