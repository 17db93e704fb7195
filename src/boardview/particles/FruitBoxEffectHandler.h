// The flight of a collected fruit box to its counter, where it bursts into confetti and returns itself to its pool.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class SpriteRenderer;

class FruitBoxEffectHandler final : public Behaviour {
public:
    static void Describe(Type<FruitBoxEffectHandler>& type);
    static FruitBoxEffectHandler* Create(GameObject* effectParent);

    // Ends what is left of an earlier flight.
    void StopEffect();
    void PlayEffect();

    void OnCreate() override;

private:
    std::array<Vec3, 3> FlightPath() const;
    void CreateEffect() const;

    Ref<SpriteRenderer> pr2;
    std::string mTweenId;
};

}  // namespace veldrane
