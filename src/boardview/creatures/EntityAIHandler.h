// The base of the board's creatures. A creature is a pooled child of the bubble that carries it; the puzzle says when
// it acts and when it is hit, and the kinds say how.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class BubbleWidget;
class ProgressBar;
class SpriteWidget;
class SpriteAnimation;

class EntityAIHandler : public Behaviour {
public:
    static void Describe(Type<EntityAIHandler>& type);

    // Once a turn: SpellCast for a creature on screen, SkipCast for one outside it.
    virtual void SpellCast() {}
    virtual void SkipCast() {}
    // Once, when play starts.
    virtual void InitBoard() {}
    // A bubble that this creature holds has popped.
    virtual void OnMatchHitted(BubbleWidget& /*bubble*/) {}

    bool IsDead() const { return mLifeValue <= 0; }
    // 1 when only a shot parked next to the carrier hits, 2 when one within two rings does.
    int HitRound() const { return mHitRound; }
    // The carrier's type, or 3000 without a carrier.
    int GetIsBubbleType() const;

    void SetSpriteDepth(int depth);
    // Notes whether this turn's shot landed within reach.
    void SetNeighborPark(bool b);
    // Takes the damage if the kind allows it, and starts to die when no life is left.
    void Hitted(int value);
    // Full life, fresh counters and cleared flags, for a new spawn.
    void Reset();

    // The carrier.
    Ref<BubbleWidget> mBubbleParent;
    Ref<SpriteWidget> mSprite;
    Ref<ProgressBar> mLifeBar;
    bool mIsNeighborPark = false;

protected:
    // Finds the body, which is the child of that name, and the life bar. Each kind calls it when it is created.
    void FindParts(std::string_view bodyName);

    virtual void OnSetSpriteDepth(int /*depth*/) {}
    // False when the hit does nothing.
    virtual bool WasAttacked() { return true; }
    virtual void OnHitted() {}
    // At the start and at the end of the death routine.
    virtual void OnDeadEffect() {}
    virtual void OnDead() {}
    // Reads the kind's row of the config and sets life, periods and reach.
    virtual void OnDataExchange() {}

    Ref<SpriteAnimation> mAnimCtrl;
    // Where the template has the body.
    Vec3 mRelOffset{0};
    float HEALTH = 100;
    // The cast period, in turns.
    int FOG_ROUND = 3;
    int mLifeValue = 0;
    int mCastRoundCount = 0;
    int mHitRound = 0;
    // A spell's routine is running, and the creature lets its turns pass.
    bool mIsSpellCast = false;
    // It took damage since its last turn.
    bool mBeHit = false;

private:
    Routine CoDead();
    void BurnAway();
    void ShowLife();
};

}  // namespace veldrane
