/*
 * Fades in the picture of a pooled banner after a short pause, and recycles the banner about 3.6 s
 * after the start.
 */
#include "boardview/effects/ClearAnimationHandler.h"

#include "boardview/ViewTools.h"
#include "foundation/CoroutineTool.h"
#include "luahost/scene/K2UIPrefs.h"
#include "ui/animation/TwxExtension.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

const RegisteredType<ClearAnimationHandler> kClearAnimationHandlerType;

constexpr float kFadeInSeconds = 1.5f;

}  // namespace

void ClearAnimationHandler::Describe(Type<ClearAnimationHandler>& type) { type.Base<Behaviour>(); }

ClearAnimationHandler* ClearAnimationHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<ClearAnimationHandler>(parent, "addons/pembas/ClearAnimator");
}

void ClearAnimationHandler::OnCreate() { mGreatTex = K2UIPrefs::FindCallLazySprite(GetGameObject(), "ring00/CONGRAT"); }

void ClearAnimationHandler::PlayHappyPop() { CoroutineToolX::X_StartBoostCoroutine(*this, "CoHappyPop", CoHappyPop()); }

Routine ClearAnimationHandler::CoHappyPop() {
    const std::string id = TwxExtension::IdOf(GetGameObject());
    // A fade left from an earlier use would overwrite the alpha set next. The new fade is started
    // under the same id, so that this kill can find it.
    Tweens::Kill(id);
    if (mGreatTex) mGreatTex->SetAlpha(0);
    co_yield CoroutineTool::waitForSeconds_0_6;

    if (mGreatTex) Tweens::Fade(*mGreatTex, 1, kFadeInSeconds).SetEase(Ease::OutBack).SetId(id);
    // Counted from the start of the 1.5 s fade, so the finished picture stands for about another
    // 1.5 s.
    co_yield CoroutineTool::waitForSeconds_3;
    PrefabPoolExtensions::GreenRecycle(GetGameObject());
}

}  // namespace veldrane
