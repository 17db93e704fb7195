/*
 * Serves five collectable views from one class; the factories differ only in the template that
 * they spawn. OnCreate looks for the parts by the same names in each, so a new template has to use
 * those names. SetSprite then changes the balloon's picture and leaves the content alone, while
 * Play restarts the content's animation.
 */
#include "boardview/decorations/GoldBubbleHandler.h"

#include "boardview/ViewTools.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"

namespace veldrane {
namespace {

const RegisteredType<GoldBubbleHandler> kGoldBubbleHandlerType;

GoldBubbleHandler* Spawn(GameObject* parent, std::string_view file) {
    return PrefabPoolExtensions::Spawn<GoldBubbleHandler>(parent, file);
}

}  // namespace

void GoldBubbleHandler::Describe(Type<GoldBubbleHandler>& type) { type.Base<Behaviour>(); }

GoldBubbleHandler* GoldBubbleHandler::Create(GameObject* parent) {
    return Spawn(parent, "addons/pembas/GoldKeyBubble");
}

GoldBubbleHandler* GoldBubbleHandler::CreateCoin(GameObject* parent) {
    return Spawn(parent, "addons/pembas/GoldCoinBubble");
}

GoldBubbleHandler* GoldBubbleHandler::CreateSilverKey(GameObject* parent) {
    return Spawn(parent, "addons/pembas/SilverKeyBubble");
}

GoldBubbleHandler* GoldBubbleHandler::CreateJuiceCup(GameObject* parent) {
    return Spawn(parent, "addons/pembas/JuiceCupBubble");
}

GoldBubbleHandler* GoldBubbleHandler::CreateFruitPackbox(GameObject* parent) {
    return Spawn(parent, "addons/pembas/FruitBoxBubble");
}

void GoldBubbleHandler::OnCreate() {
    mGoldkey = K2UIPrefs::FindCallSprite(GetGameObject(), "key");
    // The same child as the sprite above, as the animation runs on that widget.
    mAnimSprite = K2UIPrefs::FindComponent<SpriteAnimation>(GetGameObject(), "key");
    mBalloon = K2UIPrefs::FindCallSprite(GetGameObject(), "BBL");
}

void GoldBubbleHandler::SetSprite(std::string_view file) { ShowAtNaturalSize(*mBalloon, file); }

void GoldBubbleHandler::Play() {
    // A template without an animation is allowed; Play then does nothing.
    if (mAnimSprite) mAnimSprite->Rewind();
}

}  // namespace veldrane
