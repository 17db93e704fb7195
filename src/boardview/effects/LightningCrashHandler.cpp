/*
 * Lays a pooled line from x = -1 to x = 1 at the effect's height and depth, gives it back after
 * 0.6 s and recycles the effect 0.2 s later.
 */
#include "boardview/effects/LightningCrashHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/particles/Fx_LineBBParticle.h"

namespace veldrane {
namespace {

const RegisteredType<LightningCrashHandler> kLightningCrashHandlerType;

constexpr float kFlickerSeconds = 0.08f;

}  // namespace

void LightningCrashHandler::Describe(Type<LightningCrashHandler>& type) { type.Base<OneShotEffect>(); }

LightningCrashHandler* LightningCrashHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<LightningCrashHandler>(parent, "addons/pembas/LightningCrash");
}

void LightningCrashHandler::Play() {
    GameObject* object = SpawnAt("addons/pembas/LightningTrail", Vec3(0));
    if (auto* beam = object ? object->GetComponent<Fx_LineBBParticle>() : nullptr) {
        const Vec3 here = GetTransform().Position();
        object->SetName("LightningTrail");
        beam->Clear();
        beam->mStartPos = {-1, here.y, here.z};
        beam->mEndPos = {1, here.y, here.z};
        beam->mInterval = kFlickerSeconds;
    }
    // Outside the check, so that an object without the line component still goes back, and a
    // failed spawn still ends the effect.
    Run("CoStartAnimation", object, {0.6f, 0.2f});
}

}  // namespace veldrane
