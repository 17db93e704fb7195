// The worm, which lies across its row, hops sideways every few turns and lays a short line of new bubbles two rows
// below itself.
#pragma once

#include "boardview/creatures/EntityAIHandler.h"
#include "puzzle/board/BlockPoint.h"

namespace veldrane {

class WormAIHandler final : public EntityAIHandler {
public:
    static void Describe(Type<WormAIHandler>& type);
    static WormAIHandler* Create(GameObject* parent);

    void SpellCast() override;
    void OnCreate() override;
    // The cell that a hop by that many columns reaches: the carrier's own when the cell beyond it is off the board.
    BlockPoint CheckJumpPoint(int offsetX) const;

protected:
    void OnSetSpriteDepth(int /*depth*/) override {}
    void OnDeadEffect() override;
    void OnHitted() override;
    void OnDataExchange() override;

private:
    void Cast();
    void Hop();
    Routine CoWormAnimation();
    Routine CoJumpAnimation();

    // The hop period, and its counter.
    int JUMP_ROUND = 2;
    int mJumpRoundCount = 0;
    // The most bubbles that one spell lays.
    int mCoverCount = 4;
};

}  // namespace veldrane
