// The look of what the player collects: a coin or a key in a balloon, a juice cup or a fruit box.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class SpriteAnimation;
class SpriteWidget;

class GoldBubbleHandler final : public Behaviour {
public:
    static void Describe(Type<GoldBubbleHandler>& type);
    // The gold key.
    static GoldBubbleHandler* Create(GameObject* parent);
    static GoldBubbleHandler* CreateCoin(GameObject* parent);
    static GoldBubbleHandler* CreateSilverKey(GameObject* parent);
    static GoldBubbleHandler* CreateJuiceCup(GameObject* parent);
    static GoldBubbleHandler* CreateFruitPackbox(GameObject* parent);

    void SetSprite(std::string_view file);
    void Play();

    void OnCreate() override;

    // What lies in the balloon.
    Ref<SpriteWidget> mGoldkey;
    Ref<SpriteWidget> mBalloon;

private:
    Ref<SpriteAnimation> mAnimSprite;
};

}  // namespace veldrane
