// The look of the spike that never sleeps.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class SpriteWidget;

class SpikePinkHandler final : public Behaviour {
public:
    // The pauses between two blinks, for everything on the board that has eyes.
    static constexpr std::array<WaitForSeconds, 5> ArrayYieldWait{{{2}, {0.8f}, {1}, {3}, {2}}};

    static void Describe(Type<SpikePinkHandler>& type);
    static SpikePinkHandler* Create(GameObject* parent);

    void SetSprite(std::string_view file);
    void SetSpriteDepth(int value);

    void OnCreate() override;

    Ref<SpriteWidget> mSpike;
};

}  // namespace veldrane
