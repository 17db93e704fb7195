// The sparrow, which trades places with a bubble every few turns and flies off when it is hit.
#pragma once

#include "boardview/creatures/EntityAIHandler.h"

namespace veldrane {

class SparrowAIHandler final : public EntityAIHandler {
public:
    static void Describe(Type<SparrowAIHandler>& type);
    static SparrowAIHandler* Create(GameObject* parent);

    void SpellCast() override;
    void OnCreate() override;

protected:
    void OnHitted() override;
    void OnDataExchange() override;

private:
    void Cast();
    Routine CoSparrowWing();
};

}  // namespace veldrane
