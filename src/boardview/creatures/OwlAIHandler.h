// The owl, which holds the bubbles within two rings of it. A match among them stuns it, and only while it is stunned
// do shots that land near it hurt it; at its next turn after that it wakes up.
#pragma once

#include "boardview/creatures/EntityAIHandler.h"

namespace veldrane {

class OwlAIHandler final : public EntityAIHandler {
public:
    static void Describe(Type<OwlAIHandler>& type);
    static OwlAIHandler* Create(GameObject* parent);

    void SpellCast() override;
    void SkipCast() override;
    void InitBoard() override { OwlAIBoardAttach(); }
    void OnMatchHitted(BubbleWidget& /*bubble*/) override { mBeOwlHit = true; }
    void OnCreate() override { FindParts("OWL"); }

    bool IsStunned() const { return mCanBeHitted; }

protected:
    bool WasAttacked() override;
    void OnDead() override { mIsNeighborPark = false; }
    void OnHitted() override;
    void OnDataExchange() override;

private:
    // Holds every free bubble within two rings.
    void OwlAIBoardAttach();
    // Pushes the bubbles around it away and back.
    void BounceExpo();
    // The glove that stuns it, and the stars over its head.
    void OwlBoxingShockTrail();
    void OwlBoxingStunShock();
    void ReleaseStun();
    // A point of the carrier's cell, in world space.
    Vec3 AboveCell(float cells) const;

    // A bubble that it holds popped since its last turn.
    bool mBeOwlHit = false;
    // Stunned: hits in reach hurt it.
    bool mCanBeHitted = false;
    SpawnTicket mOwlStunHit;
};

}  // namespace veldrane
