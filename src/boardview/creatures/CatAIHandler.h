// The cat, which throws fog over a bubble every few turns and jumps away when it is hit.
#pragma once

#include "boardview/creatures/EntityAIHandler.h"

namespace veldrane {

class CatAIHandler final : public EntityAIHandler {
public:
    static void Describe(Type<CatAIHandler>& type);
    static CatAIHandler* Create(GameObject* parent);

    void SpellCast() override;
    void OnCreate() override;

protected:
    void OnHitted() override;
    void OnDataExchange() override;

private:
    void Blow();

    // The jump period, in turns, and its counter.
    int JUMP_ROUND = 5;
    int mJumpRoundCount = 0;
};

}  // namespace veldrane
