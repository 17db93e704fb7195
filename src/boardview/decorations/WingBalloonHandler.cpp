/*
 * Shows a balloon between two wings, wing0 drawn in front of it and wing1 behind. OnCreate hides
 * the rear one.
 */
#include "boardview/decorations/WingBalloonHandler.h"

#include "boardview/ViewTools.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteWidget.h"

namespace veldrane {
namespace {

const RegisteredType<WingBalloonHandler> kWingBalloonHandlerType;

}  // namespace

void WingBalloonHandler::Describe(Type<WingBalloonHandler>& type) { type.Base<Behaviour>(); }

WingBalloonHandler* WingBalloonHandler::CreateWing(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<WingBalloonHandler>(parent, "addons/pembas/WingBalloon");
}

void WingBalloonHandler::OnCreate() {
    mBalloon = K2UIPrefs::FindCallSprite(GetGameObject(), "BBL");
    wing0 = K2UIPrefs::FindCallSprite(GetGameObject(), "wing0");
    wing1 = K2UIPrefs::FindCallSprite(GetGameObject(), "wing1");
    if (wing1) wing1->GetGameObject().SetActive(false);
}

void WingBalloonHandler::SetSprite(std::string_view u) { mBalloon->SetSpriteName(u); }

// With 10 the balloon gets 10, wing0 gets 11 and wing1 gets 9; the hidden wing is set too, so that
// it is in its place if it is shown later.
void WingBalloonHandler::SetWingDepth(int value) {
    mBalloon->SetDepth(value);
    wing0->SetDepth(value + 1);
    wing1->SetDepth(value - 1);
}

}  // namespace veldrane
