/*
 * Replays a shine over a bubble at uneven intervals. Play starts a routine that repeats for as
 * long as the object is active in the scene: a pause from the table, the shine from its first
 * frame, then one second more.
 */
#include "boardview/decorations/CopyBubbleHandler.h"

#include "boardview/ViewTools.h"
#include "foundation/CoroutineTool.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"

namespace veldrane {
namespace {

const RegisteredType<CopyBubbleHandler> kCopyBubbleHandlerType;

// With the fixed second after a shine, these put 2 to 6 s between the starts of two shines.
constexpr std::array<WaitForSeconds, 5> ArrayYieldWait{{{2}, {5}, {1}, {3}, {2}}};

}  // namespace

void CopyBubbleHandler::Describe(Type<CopyBubbleHandler>& type) { type.Base<Behaviour>(); }

CopyBubbleHandler* CopyBubbleHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<CopyBubbleHandler>(parent, "addons/pembas/CopyColorBubble");
}

void CopyBubbleHandler::OnCreate() {
    mBalloon = K2UIPrefs::FindCallSprite(GetGameObject(), "BBL");
    mShine = K2UIPrefs::FindCallSprite(GetGameObject(), "SHINE");
    mShineCtrl = K2UIPrefs::FindComponent<SpriteAnimation>(GetGameObject(), "SHINE");
}

void CopyBubbleHandler::Play() { CoroutineToolX::X_StartBoostCoroutine(*this, "CoStartAnimation", CoStartAnimation()); }

Routine CopyBubbleHandler::CoStartAnimation() {
    while (GetGameObject().ActiveInHierarchy()) {
        co_yield PickForLook(ArrayYieldWait);
        mShineCtrl->Rewind();
        co_yield CoroutineTool::waitForSeconds_1;
    }
}

}  // namespace veldrane
