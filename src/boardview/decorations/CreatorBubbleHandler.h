// The look of a spawner: the bee or the ladybird that sits on a bubble. The animator on its object keeps it stirring,
// and beats its wings while it flies to another bubble.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class SpriteWidget;

class CreatorBubbleHandler final : public Behaviour {
public:
    static void Describe(Type<CreatorBubbleHandler>& type);
    static CreatorBubbleHandler* CreateBee(GameObject* parent);
    static CreatorBubbleHandler* CreateLadybird(GameObject* parent);

    // The body at that depth, its wings just behind it.
    void SetDepth(int value);

    void OnCreate() override;

    Ref<SpriteWidget> mBody;

private:
    Ref<SpriteWidget> mWings;
};

}  // namespace veldrane
