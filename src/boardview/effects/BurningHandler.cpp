/*
 * Shows a fireball with a random tilt and a set scale, replays its animation and returns the
 * object to its pool after two seconds. The big and small kinds share Burn and differ in template,
 * tilt range and scale.
 */
#include "boardview/effects/BurningHandler.h"

#include "boardview/ViewTools.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/render/animation/SpriteAnimator.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "puzzle/board/BubblesFooter.h"

namespace veldrane {
namespace {

const RegisteredType<BurningBigHandler> kBurningBigHandlerType;
const RegisteredType<BurningSmallHandler> kBurningSmallHandlerType;

}  // namespace

void BurningHandler::Describe(Type<BurningHandler>& type) { type.Base<OneShotEffect>(); }

void BurningHandler::OnCreate() {
    mSpriteRenderer = K2UIPrefs::FindComponent<SpriteAnimator>(GetGameObject(), "Fireball");
}

// Rotation and scale are set outright, not added to, so a pooled fireball keeps nothing of its
// last use. The small kind passes 20 and 0.42: a tilt between -20 and 20 degrees, at 0.42 times
// PixSpriteScale.
void BurningHandler::Burn(float maxTiltDegrees, float scale) {
    if (mSpriteRenderer) {
        Transform& fireball = mSpriteRenderer->GetTransform();
        fireball.SetLocalRotation(RotationAboutZ(LookRandom().Range(-maxTiltDegrees, maxTiltDegrees)));
        fireball.SetLocalScale(Vec3(scale * BubblesFooter::PixSpriteScale));
        mSpriteRenderer->Replay();
    }
    // Stands outside the check, so that an effect without a Fireball node still goes back to its
    // pool.
    RecycleAfter("CoStartAnimation", 2);
}

void BurningBigHandler::Describe(Type<BurningBigHandler>& type) { type.Base<BurningHandler>(); }

BurningBigHandler* BurningBigHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<BurningBigHandler>(parent, "addons/pembas/BurningBigLava");
}

// Another template under the same class, so it burns with the big kind's tilt and scale.
BurningBigHandler* BurningBigHandler::CreateBurningCat(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<BurningBigHandler>(parent, "addons/pembas/BurningCat");
}

void BurningSmallHandler::Describe(Type<BurningSmallHandler>& type) { type.Base<BurningHandler>(); }

BurningSmallHandler* BurningSmallHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<BurningSmallHandler>(parent, "addons/pembas/BurningSmall");
}

}  // namespace veldrane
