/*
 * Stretches a line by moving the effect's own transform: it jumps to the start and flies back to
 * where it was placed, and each step copies its position to the line's end.
 */
#include "boardview/effects/ColorMineCrashHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/particles/Fx_LineBBParticle.h"
#include "platform/tween/Tweens.h"

namespace veldrane {
namespace {

const RegisteredType<ColorMineCrashHandler> kColorMineCrashHandlerType;

}  // namespace

void ColorMineCrashHandler::Describe(Type<ColorMineCrashHandler>& type) { type.Base<OneShotEffect>(); }

ColorMineCrashHandler* ColorMineCrashHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<ColorMineCrashHandler>(parent, "addons/pembas/ColorMineCrash");
}

void ColorMineCrashHandler::Play(Vec3 from, float speed) {
    // Stopped before the new beam is made, or the old flight would give that beam back on its
    // arrival.
    Tweens::Kill(GetTransform());
    mBeam.GiveBack();
    GrowBeam(from, speed);
    RecycleAfter("CoStartAnimation", 0.6f);
}

void ColorMineCrashHandler::GrowBeam(const Vec3& from, float speed) {
    const Ref beam = PrefabPoolExtensions::Spawn<Fx_LineBBParticle>(nullptr, "addons/pembas/LightningMine");
    if (!beam) return;
    mBeam = PoolLoan(&beam->GetGameObject());
    beam->GetGameObject().SetName("LightningMine");
    beam->mStartPos = beam->mEndPos = from;

    // Read before the jump to the start, which overwrites it.
    const Vec3 target = GetTransform().Position();
    GetTransform().SetPosition(from);
    Tweens::Move(GetTransform(), target, speed)
        .SetSpeedBased()
        .OnUpdate([this, beam] {
            // Once the loan is given back, the line may serve another effect and must not be
            // written to.
            if (mBeam.Get()) beam->mEndPos = GetTransform().Position();
        })
        .OnComplete([this] { mBeam.GiveBack(); });
}

}  // namespace veldrane
