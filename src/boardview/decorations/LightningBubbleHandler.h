// The look of a lightning bubble: a flickering bolt in a ball.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class SpriteAnimation;
class SpriteWidget;
class Widget;

class LightningBubbleHandler final : public Behaviour {
public:
    static void Describe(Type<LightningBubbleHandler>& type);
    static LightningBubbleHandler* Create(GameObject* parent);

    void Play();

    void OnCreate() override;

    Ref<SpriteWidget> mLightning;
    Ref<Widget> mBalloon;

private:
    Ref<SpriteAnimation> mAnimSprite;
};

}  // namespace veldrane
