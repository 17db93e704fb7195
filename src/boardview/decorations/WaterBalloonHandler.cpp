/*
 * Serves the water balloon, the water bomb and the fog from one class; only the spawned template
 * differs. Each template has to hold its sprite under BBL, as OnCreate looks there for all three.
 */
#include "boardview/decorations/WaterBalloonHandler.h"

#include "boardview/ViewTools.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteWidget.h"

namespace veldrane {
namespace {

const RegisteredType<WaterBalloonHandler> kWaterBalloonHandlerType;

}  // namespace

void WaterBalloonHandler::Describe(Type<WaterBalloonHandler>& type) { type.Base<Behaviour>(); }

WaterBalloonHandler* WaterBalloonHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<WaterBalloonHandler>(parent, "addons/pembas/WaterBalloon");
}

WaterBalloonHandler* WaterBalloonHandler::CreateWaterBomb(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<WaterBalloonHandler>(parent, "addons/pembas/WaterBomb");
}

WaterBalloonHandler* WaterBalloonHandler::CreateWaterFog(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<WaterBalloonHandler>(parent, "addons/pembas/WaterFog");
}

void WaterBalloonHandler::OnCreate() { mBalloon = K2UIPrefs::FindCallSprite(GetGameObject(), "BBL"); }

// Needs the sprite from OnCreate. The picture is shown at its natural size, whatever size the
// template gave it.
void WaterBalloonHandler::SetSprite(std::string_view file) { ShowAtNaturalSize(*mBalloon, file); }

}  // namespace veldrane
