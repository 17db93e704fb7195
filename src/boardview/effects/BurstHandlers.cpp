/*
 * Runs four short effects that differ in template and timing. Most of the play methods spawn
 * particles at the effect's place and hand them to Run, which gives them back after the first time
 * and recycles the effect after the second. The place is read at that moment, so an effect must be
 * positioned before it is played.
 */
#include "boardview/effects/BurstHandlers.h"

#include "boardview/ViewTools.h"

namespace veldrane {
namespace {

const RegisteredType<IceCubeCrashHandler> kIceCubeCrashHandlerType;
const RegisteredType<WaterBombPangHandler> kWaterBombPangHandlerType;
const RegisteredType<LadybugCrashHandler> kLadybugCrashHandlerType;
const RegisteredType<CopyCrackerHandler> kCopyCrackerHandlerType;

// The size of the storm, by the shape of the ice.
constexpr std::array Scale3{1.0f, 1.4f, 1.4f, 1.8f};

// Lets null through, so that a failed spawn can be passed straight on to Run. The comparison
// spares building a string when a pooled object already bears the name.
GameObject* Named(GameObject* object, std::string_view name) {
    if (object && object->Name() != name) object->SetName(std::string(name));
    return object;
}

}  // namespace

void IceCubeCrashHandler::Describe(Type<IceCubeCrashHandler>& type) { type.Base<OneShotEffect>(); }

IceCubeCrashHandler* IceCubeCrashHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<IceCubeCrashHandler>(parent, "addons/pembas/IceCubeCrash");
}

void IceCubeCrashHandler::Play() {
    // The particles go back after 0.6 s and the effect 0.8 s later, 1.4 s in all. If the spawn
    // failed, only the 0.8 s remain.
    Run("CoStartAnimation", SpawnParticles("addons/pembas/IceCubeExplosion"), {0.6f, 0.8f});
}

void IceCubeCrashHandler::PlayStormEffect(int shape) {
    GameObject* storm = SpawnParticles("addons/pembas/StormExplosion");
    // Shapes 0 to 3 have a size, so shape 3 gives 1.8, while -1 or 4 leaves the storm at the scale
    // it was spawned with.
    if (storm && shape >= 0 && shape < std::ssize(Scale3)) storm->GetTransform().SetLocalScale(Vec3(At(Scale3, shape)));
    Run("CoStartStormAnimation", storm, {0.6f, 0.8f});
}

void WaterBombPangHandler::Describe(Type<WaterBombPangHandler>& type) { type.Base<OneShotEffect>(); }

WaterBombPangHandler* WaterBombPangHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<WaterBombPangHandler>(parent, "addons/pembas/WaterBombPang");
}

void WaterBombPangHandler::Play() {
    Run("CoStartAnimation", Named(SpawnParticles("addons/pembas/BubbleExplosion"), "BubbleExplosion"), {0.6f, 0.8f});
}

void WaterBombPangHandler::PlayBloodFill() {
    Run("CoStartBloodFill", Named(SpawnParticles("addons/pembas/BloodExplosion"), "BloodExplosion"), {0.6f, 0.8f});
}

void LadybugCrashHandler::Describe(Type<LadybugCrashHandler>& type) { type.Base<OneShotEffect>(); }

LadybugCrashHandler* LadybugCrashHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<LadybugCrashHandler>(parent, "addons/pembas/LadybugCrash");
}

void LadybugCrashHandler::Play() {
    Run("CoStartAnimation", SpawnParticles("addons/pembas/LeavesExplosion"), {0.6f, 0.2f});
}

void CopyCrackerHandler::Describe(Type<CopyCrackerHandler>& type) { type.Base<OneShotEffect>(); }

CopyCrackerHandler* CopyCrackerHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<CopyCrackerHandler>(parent, "addons/pembas/CopyColorCracker");
}

// Nothing is borrowed here, so the object itself has to stay for the whole 0.8 s.
void CopyCrackerHandler::Play() { RecycleAfter("CoStartAnimation", 0.8f); }

}  // namespace veldrane
