/*
 * Shows the boosters and runs the flight of a rocket's flame. The factories differ only in the
 * template that they spawn, and OnCreate looks for the same two parts in each. PlayRocketShock
 * stands apart: its routine places the flame, sends it off and finally hands the object back to
 * the pool, so callers must not use the view after that.
 */
#include "boardview/decorations/ItemBubbleHandler.h"

#include "boardview/ViewTools.h"
#include "foundation/CoroutineTool.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteWidget.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<ItemBubbleHandler> kItemBubbleHandlerType;

constexpr float kFlameFlightSeconds = 0.28f;

ItemBubbleHandler* Spawn(GameObject* parent, std::string_view file) {
    return PrefabPoolExtensions::Spawn<ItemBubbleHandler>(parent, file);
}

}  // namespace

void ItemBubbleHandler::Describe(Type<ItemBubbleHandler>& type) { type.Base<Behaviour>(); }

ItemBubbleHandler* ItemBubbleHandler::CreateBomb(GameObject* parent) {
    return Spawn(parent, "addons/pembas/ItemBombBubble");
}

ItemBubbleHandler* ItemBubbleHandler::CreateRocket(GameObject* parent) {
    return Spawn(parent, "addons/pembas/ItemRocketBubble");
}

ItemBubbleHandler* ItemBubbleHandler::CreateRainbow(GameObject* parent) {
    return Spawn(parent, "addons/pembas/ItemRainbowBubble");
}

ItemBubbleHandler* ItemBubbleHandler::CreateFireBomb(GameObject* parent) {
    return Spawn(parent, "addons/pembas/PS_BombBubble");
}

ItemBubbleHandler* ItemBubbleHandler::CreateFireRocket(GameObject* parent) {
    return Spawn(parent, "addons/pembas/PS_RocketBubble");
}

ItemBubbleHandler* ItemBubbleHandler::CreateRocketShock(GameObject* parent) {
    return Spawn(parent, "addons/pembas/PS_FireRocket");
}

void ItemBubbleHandler::OnCreate() {
    mItem = K2UIPrefs::FindCallSprite(GetGameObject(), "key");
    mBalloon = K2UIPrefs::FindCallSprite(GetGameObject(), "BBL");
}

void ItemBubbleHandler::SetSprite(std::string_view file) { ShowAtNaturalSize(*mBalloon, file); }

void ItemBubbleHandler::PlayRocketShock(Vec3 from, Vec3 ToDirection, float num) {
    CoroutineToolX::X_StartBoostCoroutine(*this, "CoStartRocketShock", CoStartRocketShock(from, ToDirection, num));
}

Routine ItemBubbleHandler::CoStartRocketShock(Vec3 from, Vec3 direction, float distance) {
    const std::string id = TwxExtension::IdOf(GetGameObject());
    // A reused flame could still have a move under this id, which would pull it away from the new
    // start.
    Tweens::Kill(id);
    Transform& flame = GetTransform();
    flame.SetPosition(from);
    flame.SetLocalScale(Vec3(1));
    // The unturned flame points along +Y, so the turn is measured from there.
    flame.SetLocalRotation(RotationBetween({0, 1, 0}, direction));
    // The direction has to be of length 1 for the distance to hold: from (0, 0, 0) along (0, 1, 0)
    // with 3, the flame ends at (0, 3, 0).
    Tweens::Move(flame, from + direction * distance, kFlameFlightSeconds).SetId(id);
    GetGameObject().SetName("RocketShock");
    // The flight takes 0.28 s; the object stays for the rest of the 2 s before it is recycled.
    co_yield CoroutineTool::waitForSeconds_2;
    PrefabPoolExtensions::GreenRecycle(GetGameObject());
}

}  // namespace veldrane
