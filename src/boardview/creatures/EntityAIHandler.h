// The base of the board's creatures. A creature is a pooled child of the bubble that carries it; the puzzle says when
// it acts and when it is hit, and the kinds say how.
#pragma once

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

class BubblePuzzle;
class BubbleWidget;
class ProgressBar;
class SpriteWidget;
class SpriteAnimation;

// A bubble that a spell chose, for the steps after a wait: by then it may have left the board, or be another use of the
// same pooled widget.
class ChosenBubble {
public:
    ChosenBubble() = default;
    explicit ChosenBubble(BubbleWidget& bubble);
    // Null unless it is the same use, and still in its cell.
    BubbleWidget* Get() const;

private:
    Ref<BubbleWidget> mBubble;
    SpawnTicket mTicket;
};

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
    // A kind's row of the creature table; a missing row gives the kind's own values.
    struct Row {
        int health = 100;
        int castRound = 3;
        int jumpRound = 0;
        int coverCount = 0;
    };

    // Finds the body, which is the child of that name, and the life bar. Each kind calls it when it is created.
    void FindParts(std::string_view bodyName);
    // Reads the kind's row, takes full life and the cast period, and rewinds the cast counter.
    // Periods below one turn count as one.
    Row TakeRow(int kindType, Row fallback);
    static int Period(int turns) { return std::max(1, turns); }
    // One turn of a counter of that period: true on every period-th advance.
    static bool Advance(int& counter, int period);
    bool IsBusy() const { return mIsSpellCast || IsDead(); }
    // The red of a hit, on the body or on a part.
    static constexpr Color kHitRed{1, 0, 0, 1};

    // The red flash of a hit, and the kind's cry.
    void FlashHit(int sound);
    // Whether the carrier was reached by a bomb or a rocket this turn.
    static bool IsBlast(const BubbleWidget* carrier);
    // A blast's push on a large creature: the bubbles around the carrier are shaken off, and `place` squashes,
    // stretches and settles under the tween id, from its own size.
    void PushAndSquash(Transform& place, const std::string& tweenId);
    // The spell's routine replaces one of the same name that still runs.
    void StartSpell(std::string_view name, Routine routine);
    // The controller, when it is in a scene with this creature's carrier.
    BubblePuzzle* Puzzle() const;
    // To a free cell at the edge of the screen, unless the carrier is in flight.
    void Jump(int sound);
    // Blinks the eye at random moments for as long as the creature is on.
    Routine CoBlink(Ref<SpriteAnimation> eye);
    // Restarts the routine of that name, on a creature that is on.
    void Restart(std::string_view name, Routine routine);
    // Trades cells with a random bubble that may be replaced, in flight, and ends the spell: the sparrow's and the
    // firefly's. OnTradeStart runs before the flight, OnTradeLanded after it when the carrier is still there.
    Routine CoTradePlaces();
    virtual void OnTradeStart() {}
    virtual void OnTradeLanded() {}
    // Throws a cover of that type over a random bubble that can take one: the cat's fog and the spider's web.
    Routine CoThrowCover(int sound, int coverType, int coverDepth, float startScale);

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
