// The look of a block of ice, which covers one, three, four or seven cells.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class WdgtLazyTexture;
namespace BubbleData {
struct Bubble;
}

class IceCubeBubbleHandler final : public Behaviour {
public:
    static void Describe(Type<IceCubeBubbleHandler>& type);
    static IceCubeBubbleHandler* Create(GameObject* parent);

    // Shows the whole, uncracked ice of the record's shape, over the cells that it fills.
    void SetSprite(const BubbleData::Bubble& bubbleInfo);

    void OnCreate() override;

    Ref<WdgtLazyTexture> mIceCube;
};

}  // namespace veldrane
