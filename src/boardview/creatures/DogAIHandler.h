// The dog, which drools over a bubble to give it another colour every few turns, and jumps away when it is hit.
#pragma once

#include "boardview/creatures/EntityAIHandler.h"

namespace veldrane {

class DogAIHandler final : public EntityAIHandler {
public:
    static void Describe(Type<DogAIHandler>& type);
    static DogAIHandler* Create(GameObject* parent);
    // The drop of drool, or null when the pool has none.
    static GameObject* CreateDrool(GameObject* parent);

    void SpellCast() override;
    void OnCreate() override;

protected:
    void OnHitted() override;
    void OnDataExchange() override;

private:
    void Cast();
    Routine CoDogAnimation();

    int JUMP_ROUND = 5;
    int mJumpRoundCount = 0;
};

}  // namespace veldrane
