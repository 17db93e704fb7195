/*
 * Gives the bee and the ladybird one shared view: each has its own template, but both must hold a
 * body sprite under BBL and a wing sprite under wings, which OnCreate looks up for SetDepth.
 */
#include "boardview/decorations/CreatorBubbleHandler.h"

#include "boardview/ViewTools.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteWidget.h"

namespace veldrane {
namespace {

const RegisteredType<CreatorBubbleHandler> kCreatorBubbleHandlerType;

}  // namespace

void CreatorBubbleHandler::Describe(Type<CreatorBubbleHandler>& type) { type.Base<Behaviour>(); }

CreatorBubbleHandler* CreatorBubbleHandler::CreateBee(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<CreatorBubbleHandler>(parent, "addons/pembas/BeeCreator");
}

CreatorBubbleHandler* CreatorBubbleHandler::CreateLadybird(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<CreatorBubbleHandler>(parent, "addons/pembas/LadybirdCreator");
}

void CreatorBubbleHandler::OnCreate() {
    mBody = K2UIPrefs::FindCallSprite(GetGameObject(), "BBL");
    mWings = K2UIPrefs::FindCallSprite(GetGameObject(), "wings");
}

// At depth 10 the body gets 10 and the wings 9.
void CreatorBubbleHandler::SetDepth(int value) {
    mBody->SetDepth(value);
    mWings->SetDepth(value - 1);
}

}  // namespace veldrane
