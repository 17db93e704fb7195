// The look of a winged bubble. The animator on its object beats the wings.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class SpriteWidget;

class WingBalloonHandler final : public Behaviour {
public:
    static constexpr std::string_view kIdleState = "wingIdle";
    static constexpr std::string_view kFlyParameter = "fly";

    static void Describe(Type<WingBalloonHandler>& type);
    static WingBalloonHandler* CreateWing(GameObject* parent);

    // The size stays the template's.
    void SetSprite(std::string_view u);
    void SetWingDepth(int value);

    void OnCreate() override;

    Ref<SpriteWidget> mBalloon;

private:
    // In front of the bubble, and behind it.
    Ref<SpriteWidget> wing0;
    Ref<SpriteWidget> wing1;
};

}  // namespace veldrane
