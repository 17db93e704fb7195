// The look of a copy bubble, over which a shine passes now and then.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class SpriteAnimation;
class SpriteWidget;

class CopyBubbleHandler final : public Behaviour {
public:
    static void Describe(Type<CopyBubbleHandler>& type);
    static CopyBubbleHandler* Create(GameObject* parent);

    void Play();

    void OnCreate() override;

    Ref<SpriteWidget> mBalloon;
    Ref<SpriteWidget> mShine;

private:
    Routine CoStartAnimation();

    Ref<SpriteAnimation> mShineCtrl;
};

}  // namespace veldrane
