// The spider, which throws a web over a bubble while fewer than three webs are on screen, and jumps away when it is
// hit and every few turns.
#pragma once

#include "boardview/creatures/EntityAIHandler.h"

namespace veldrane {

class SpiderAIHandler final : public EntityAIHandler {
public:
    static void Describe(Type<SpiderAIHandler>& type);
    static SpiderAIHandler* Create(GameObject* parent);

    void SpellCast() override;
    void OnCreate() override;

protected:
    void OnHitted() override;
    void OnDataExchange() override;

private:
    void Cast();

    int JUMP_ROUND = 5;
    int mJumpRoundCount = 0;
};

}  // namespace veldrane
