// The look of a water balloon, a water bomb or a fog cover.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class SpriteWidget;

class WaterBalloonHandler final : public Behaviour {
public:
    static void Describe(Type<WaterBalloonHandler>& type);
    static WaterBalloonHandler* Create(GameObject* parent);
    static WaterBalloonHandler* CreateWaterBomb(GameObject* parent);
    static WaterBalloonHandler* CreateWaterFog(GameObject* parent);

    void SetSprite(std::string_view file);

    void OnCreate() override;

    Ref<SpriteWidget> mBalloon;
};

}  // namespace veldrane
