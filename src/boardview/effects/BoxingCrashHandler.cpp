/*
 * Plays two pooled effects with one class: a punch that flies between two world points and then
 * recycles its object, and a stun animation that starts no timer of its own. OnCreate looks up the
 * parts under BBL once, and a part that was not found is skipped at play. For the punch, Punch
 * starts the sound, the frames, the flight and the trail, and the coroutine then times the expo
 * sprite and the return to the pool.
 */
#include "boardview/effects/BoxingCrashHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSound.h"
#include "foundation/CoroutineTool.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/board/CrossBoard.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<BoxingCrashHandler> kBoxingCrashHandlerType;

constexpr int kPunchSound = 858;
constexpr int kFramesPerSecond = 12;

// A pooled sprite comes back with the alpha its last fade left, perhaps with that fade still
// running. The kill comes first, or the old fade would overwrite the 1 on its next step.
void ShowAnew(SpriteWidget& sprite) {
    Tweens::Kill(sprite);
    sprite.SetAlpha(1);
}

}  // namespace

void BoxingCrashHandler::Describe(Type<BoxingCrashHandler>& type) { type.Base<Behaviour>(); }

BoxingCrashHandler* BoxingCrashHandler::CreateBoxingShock(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<BoxingCrashHandler>(parent, "addons/pembas/PS_Boxing");
}

BoxingCrashHandler* BoxingCrashHandler::CreateStunShock(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<BoxingCrashHandler>(parent, "addons/pembas/PS_StunSleepy");
}

void BoxingCrashHandler::OnCreate() {
    mAnimCtrl = K2UIPrefs::FindComponent<SpriteAnimation>(GetGameObject(), "BBL");
    mBalloon = K2UIPrefs::FindCallSprite(GetGameObject(), "BBL");
    mTrail = K2UIPrefs::FindCallSprite(GetGameObject(), "BBL/trail");
    mExpo = K2UIPrefs::FindCallSprite(GetGameObject(), "BBL/expo");
}

void BoxingCrashHandler::PlayBoxingShock(Vec3 from, Vec3 to, std::function<void()> OnComplete) {
    OnCompleteCallback = std::move(OnComplete);
    CoroutineToolX::X_StartBoostCoroutine(*this, "CoStartBoxingShock", CoStartBoxingShock(from, to));
}

// The flight takes 0.1 s, so the glove has landed when the expo appears at 0.12 s. The expo starts
// to fade at 0.24 s, during the last wait, and the object goes back at about 0.66 s, or 0.54 s
// without an expo.
Routine BoxingCrashHandler::CoStartBoxingShock(Vec3 from, Vec3 to) {
    Punch(from, to);
    co_yield CoroutineTool::waitForSeconds_0_12;

    if (mExpo) {
        ShowAnew(*mExpo);
        co_yield CoroutineTool::waitForSeconds_0_12;
        TwxExtension::DOFade(*mExpo, 0, 0.12f);
    }
    co_yield CoroutineTool::waitForSeconds_0_42;
    PrefabPoolExtensions::GreenRecycle(GetGameObject());
}

void BoxingCrashHandler::Punch(const Vec3& from, const Vec3& to) {
    BubbleSound::Play(kPunchSound);
    if (mAnimCtrl) CrossBoard::BossAIBubble_PlayAnimation(*mAnimCtrl, "boxing_", false, kFramesPerSecond);

    // The flight carries the object's id, so that a reused object can stop its earlier flight
    // before it is put at the new start.
    const std::string id = TwxExtension::IdOf(GetGameObject());
    Tweens::Kill(id);
    GetTransform().SetPosition(from);
    Tweens::Move(GetTransform(), to, 0.1f).SetEase(Ease::InQuad).SetId(id);
    GetGameObject().SetName("BoxingShock");
    if (mTrail) {
        ShowAnew(*mTrail);
        TwxExtension::DOFade(*mTrail, 0, 0.2f);
    }
}

void BoxingCrashHandler::PlayStunShock() {
    if (mBalloon) ShowAnew(*mBalloon);
    if (mAnimCtrl) CrossBoard::BossAIBubble_PlayAnimation(*mAnimCtrl, "stun_", true, kFramesPerSecond);
}

}  // namespace veldrane
