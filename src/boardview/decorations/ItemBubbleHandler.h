// The look of the boosters: in a balloon on the board, bare in the shooter, and the flame of a fired rocket.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class SpriteWidget;

class ItemBubbleHandler final : public Behaviour {
public:
    static void Describe(Type<ItemBubbleHandler>& type);
    static ItemBubbleHandler* CreateBomb(GameObject* parent);
    static ItemBubbleHandler* CreateRocket(GameObject* parent);
    static ItemBubbleHandler* CreateRainbow(GameObject* parent);
    static ItemBubbleHandler* CreateFireBomb(GameObject* parent);
    static ItemBubbleHandler* CreateFireRocket(GameObject* parent);
    static ItemBubbleHandler* CreateRocketShock(GameObject* parent);

    void SetSprite(std::string_view file);
    // Sends the flame `num` world units along the direction. It returns itself to its pool.
    void PlayRocketShock(Vec3 from, Vec3 ToDirection, float num);

    void OnCreate() override;

    Ref<SpriteWidget> mItem;
    Ref<SpriteWidget> mBalloon;

private:
    Routine CoStartRocketShock(Vec3 from, Vec3 direction, float distance);
};

}  // namespace veldrane
