/*
 * Shows a lightning bubble whose bolt plays a frame animation. Here BBL is the bolt, not the ball:
 * its sprite and its animation sit on that one child, and the ball is the separate child named
 * bubble.
 */
#include "boardview/decorations/LightningBubbleHandler.h"

#include "boardview/ViewTools.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"

namespace veldrane {
namespace {

const RegisteredType<LightningBubbleHandler> kLightningBubbleHandlerType;

}  // namespace

void LightningBubbleHandler::Describe(Type<LightningBubbleHandler>& type) { type.Base<Behaviour>(); }

LightningBubbleHandler* LightningBubbleHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<LightningBubbleHandler>(parent, "addons/pembas/LightningBubble");
}

void LightningBubbleHandler::OnCreate() {
    mLightning = K2UIPrefs::FindCallSprite(GetGameObject(), "BBL");
    mAnimSprite = K2UIPrefs::FindComponent<SpriteAnimation>(GetGameObject(), "BBL");
    mBalloon = K2UIPrefs::FindComponent<Widget>(GetGameObject(), "bubble");
}

void LightningBubbleHandler::Play() {
    // Does nothing when the template has no animation.
    if (mAnimSprite) mAnimSprite->Rewind();
}

}  // namespace veldrane
