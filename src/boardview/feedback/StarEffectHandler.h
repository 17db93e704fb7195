// A row of three star slots, which the scripts light one after another when a level is cleared.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class StarEffectHandler final : public Behaviour {
public:
    static void Describe(Type<StarEffectHandler>& type);

    void Play(int nGainStars);

private:
    Routine CoAnimationEffect(int stars);

    Ref<GameObject> kStar1;
    Ref<GameObject> kStar2;
    Ref<GameObject> kStar3;
};

}  // namespace veldrane
