/*
 * Guards a creature that ordinary hits can't hurt until it has been stunned. WasAttacked lets
 * damage through only for a blast or while mCanBeHitted is set, and SpellCast moves between the
 * awake and the stunned state once a turn. A stun shows a glove, a hop and then stars, whose
 * ticket in mOwlStunHit has to be released when the stun ends. The owl also claims the free
 * bubbles within two rings through their mBossAIObj.
 */
#include "boardview/creatures/OwlAIHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSound.h"
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/effects/BoxingCrashHandler.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/CrossBoard.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<OwlAIHandler> kOwlAIHandlerType;

constexpr int kHootSound = 856;
constexpr int kStunFramesPerSecond = 10;
constexpr int kBindRings = 2;
// The glove's punch, from below the cell, and the stars, above it; in cells.
constexpr float kPunchFrom = -0.75f;
constexpr float kPunchTo = -0.5f;
constexpr float kStarsAt = 0.64f;
constexpr float kHopDelay = 0.1f;
constexpr float kHopHeight = 30;
constexpr float kHopSeconds = 0.2f;
constexpr float kStunAt = 0.3f;

}  // namespace

void OwlAIHandler::Describe(Type<OwlAIHandler>& type) { type.Base<EntityAIHandler>(); }

OwlAIHandler* OwlAIHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<OwlAIHandler>(parent, "addons/pembas/OwlAICreator");
}

void OwlAIHandler::OnDataExchange() {
    TakeRow(BubbleType::Owl, {});
    // Two rings of reach, the same as the rings whose bubbles the owl claims.
    mHitRound = 2;
    // A reused owl starts awake.
    mBeOwlHit = mCanBeHitted = false;
    ReleaseStun();
}

void OwlAIHandler::OwlAIBoardAttach() {
    const BubblePuzzle* puzzle = Puzzle();
    if (!mBubbleParent || !puzzle || !puzzle->grid) return;
    PointList points;
    BubblesFooter::GetNeighbor2Points(points, mBubbleParent->GetIsPoint(), kBindRings);
    for (const BlockPoint point : points) {
        BubbleWidget* bubble = puzzle->grid->Get(point);
        // The first holder keeps a bubble: one that is linked already, to this owl or another
        // creature, is passed over, so repeated calls do no harm. Empty cells are skipped.
        if (bubble && !bubble->GetIsBossAIBoxing() && !bubble->mBossAIObj) bubble->mBossAIObj = this;
    }
}

// A shot parked nearby that does no damage still has an effect: the claims are renewed at once,
// which takes in free bubbles that have arrived since the last turn.
bool OwlAIHandler::WasAttacked() {
    const bool special = IsBlast(mBubbleParent.Get());
    if (mIsNeighborPark && !mCanBeHitted && !special) OwlAIBoardAttach();
    return special || mCanBeHitted;
}

void OwlAIHandler::SpellCast() {
    if (!mBubbleParent || IsBusy()) return;
    // The order of the branches is their rank. Damage comes first and clears all three flags, so
    // an owl that was hurt wakes up even if mBeOwlHit was set in the same turn.
    if (mBeHit) {
        BubbleSound::Play(kHootSound);
        mBeHit = mBeOwlHit = mCanBeHitted = false;
        if (mAnimCtrl) {
            mAnimCtrl->SetPrefix("idle-");
            CrossBoard::BossAIBubble_LockFrame(*mAnimCtrl);
        }
        ReleaseStun();
    } else if (mBeOwlHit) {
        BubbleSound::Play(kHootSound);
        // Cleared here so that one punch is answered once. An owl that is stunned already gets the
        // glove and the hop again, but its animation isn't restarted.
        mBeOwlHit = false;
        OwlBoxingShockTrail();
        if (!mCanBeHitted) {
            if (mAnimCtrl) CrossBoard::BossAIBubble_PlayAnimation(*mAnimCtrl, "spell-", false, kStunFramesPerSecond);
            mCanBeHitted = true;
        }
    } else if (mIsNeighborPark) {
        // A shot that merely parked nearby, with no damage or punch to answer, is pushed off with
        // the bubbles around.
        BounceExpo();
    }
    // Runs after each of the branches, as the bubbles around may have changed during the turn.
    OwlAIBoardAttach();
}

void OwlAIHandler::SkipCast() {
    if (IsBusy()) return;
    // The stars stay up: only the flags forget the stun.
    mBeOwlHit = mCanBeHitted = mBeHit = mIsNeighborPark = false;
}

// The tween id is the one that OwlBoxingShockTrail uses, so a squash and a hop complete each other
// and don't overlap.
void OwlAIHandler::BounceExpo() { PushAndSquash(GetTransform(), TwxExtension::IdOf(GetGameObject())); }

// A negative count gives a point below the cell: -0.75 is three quarters of a cell down. The
// result is in world space when there is a grid, and otherwise stays local to it. The carrier must
// be there.
Vec3 OwlAIHandler::AboveCell(float cells) const {
    const Vec3 cell = BubblesFooter::CellPosition(mBubbleParent->GetIsPoint());
    const Vec3 local = cell + Vec3(0, cells * BubblesFooter::PixelSizeF, 0);
    const BubblePuzzle* puzzle = Puzzle();
    return puzzle && puzzle->grid ? puzzle->grid->GetTransform().TransformPoint(local) : local;
}

void OwlAIHandler::OwlBoxingShockTrail() {
    if (!mBubbleParent) return;
    // The glove is placed at the origin with scale 1 because its path is given in full by the two
    // points, a quarter of a cell apart.
    if (BoxingCrashHandler* glove = BoxingCrashHandler::CreateBoxingShock(mBubbleParent->mEffectBoard.Get())) {
        glove->GetTransform().SetPosition(Vec3(0));
        glove->GetTransform().SetLocalScale(Vec3(1));
        glove->PlayBoxingShock(AboveCell(kPunchFrom), AboveCell(kPunchTo));
    }
    const std::string id = TwxExtension::IdOf(GetGameObject());
    // Finishes a squash or hop that is still running, so that the new hop starts from a settled
    // owl.
    Tweens::Complete(id);
    Tweens::NewSequence()
        .SetId(id)
        .SetDelay(kHopDelay)
        .Append(TwxExtension::Bounce(GetGameObject(), kHopHeight, 1, kHopSeconds))
        .InsertCallback(kStunAt, [owl = Ref(*this), use = SpawnTicket(GetGameObject())] {
            // Only for the same use of the owl, and while it still stands on its carrier.
            if (owl && use.Get() == &owl->GetGameObject()) owl->OwlBoxingStunShock();
        });
}

void OwlAIHandler::OwlBoxingStunShock() {
    // A ticket that is still live means that the stars are up, so a second punch adds no second
    // set.
    if (!mBubbleParent || mOwlStunHit) return;
    BoxingCrashHandler* stars = BoxingCrashHandler::CreateStunShock(mBubbleParent->mEffectBoard.Get());
    if (!stars) return;
    stars->GetTransform().SetPosition(AboveCell(kStarsAt));
    stars->PlayStunShock();
    // Kept as a ticket and not as a plain pointer, because the stars are pooled too and may be
    // reused elsewhere.
    mOwlStunHit = SpawnTicket(stars->GetGameObject());
}

void OwlAIHandler::ReleaseStun() {
    mOwlStunHit.Recycle();
    // Emptied after the recycling, so that the next stun finds no stars and can make its own.
    mOwlStunHit = {};
}

void OwlAIHandler::OnHitted() {
    if (mSprite) TwxExtension::DOHittedColor(*mSprite, kHitRed);
    // Death takes the stars away at once; an owl that survives keeps them until its next
    // SpellCast.
    if (IsDead()) ReleaseStun();
}

}  // namespace veldrane
