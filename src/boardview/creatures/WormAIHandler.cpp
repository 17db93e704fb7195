/*
 * Swaps places along its row by hopping and lays new bubbles in a row below. SpellCast chooses one
 * action a turn: a hop after a hit, else the laying when its count is up, else a hop when that
 * count is up. Both coroutines change the grid first and animate afterwards, so the board already
 * holds the result while things still fly. As bubbles can vanish during a wait, they are held as
 * ChosenBubble and asked for again after it.
 */
#include "boardview/creatures/WormAIHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleWidget.h"
#include "foundation/CoroutineTool.h"
#include "platform/core/Random.h"
#include "platform/core/ScopeExit.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/CrossBoard.h"
#include "puzzle/turn/GamePump.h"

namespace veldrane {
namespace {

const RegisteredType<WormAIHandler> kWormAIHandlerType;

constexpr int kHitSound = 902;
// The row that it lays, below its own.
constexpr int kLayingRows = 2;
constexpr int kRaisedDepth = 10;
constexpr float kLaidStartScale = 0.58f;
constexpr float kLaidSeedScale = 0.01f;
constexpr float kLaidFlightSeconds = 0.2f;
// Matches the wait in CoJumpAnimation, which settles the worm when the flight ends.
constexpr float kHopSeconds = 0.3f;
// How long the match waits for its death.
constexpr float kDeathSeconds = 0.6f;
// The hops pass over at least one cell; a neighbour is never the target.
constexpr std::array kHopOffsets{-2, -3, -4, 2, 3, 4};

}  // namespace

void WormAIHandler::Describe(Type<WormAIHandler>& type) { type.Base<EntityAIHandler>(); }

WormAIHandler* WormAIHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<WormAIHandler>(parent, "addons/pembas/WormAICreator");
}

void WormAIHandler::OnCreate() { FindParts("WORM"); }

void WormAIHandler::OnDataExchange() {
    const Row row = TakeRow(BubbleType::Worm, {.jumpRound = 2, .coverCount = 4});
    JUMP_ROUND = Period(row.jumpRound);
    mJumpRoundCount = JUMP_ROUND - 1;
    mCoverCount = row.coverCount;
    mHitRound = 2;
}

void WormAIHandler::SpellCast() {
    if (IsBusy()) return;
    if (std::exchange(mBeHit, false)) {
        // Puts the count back to where OnDataExchange starts it. The spell's count does not move
        // on this turn.
        mJumpRoundCount = JUMP_ROUND - 1;
        return Hop();
    }
    if (Advance(mCastRoundCount, FOG_ROUND)) {
        Cast();
    } else if (Advance(mJumpRoundCount, JUMP_ROUND)) {
        Hop();
    }
}

void WormAIHandler::Cast() {
    // The count has already come round by now, so with a flying carrier the turn passes without
    // laying.
    if (Puzzle() && mBubbleParent && !mBubbleParent->GetIsFly()) StartSpell("CoWormAnimation", CoWormAnimation());
}

void WormAIHandler::Hop() {
    if (Puzzle() && mBubbleParent) StartSpell("CoJumpAnimation", CoJumpAnimation());
}

// Returns the cell offsetX away, or the worm's own cell if it can't hop there. The cell one
// further on must be valid too, which keeps the worm off the end of the row: from x 5 with offset
// -3 it tests x 1 and returns x 2.
BlockPoint WormAIHandler::CheckJumpPoint(int offsetX) const {
    const BlockPoint from = mBubbleParent ? mBubbleParent->GetIsPoint() : BlockPoint{};
    const BubblePuzzle* puzzle = Puzzle();
    const int beyond = from.x + offsetX + (offsetX < 0 ? -1 : 1);
    if (!puzzle || !puzzle->grid || !puzzle->grid->IsValidPoint(beyond, from.y)) return from;
    return {from.x + offsetX, from.y};
}

Routine WormAIHandler::CoJumpAnimation() {
    if (!mAnimCtrl) co_return;
    BubbleWidget* carrier = mBubbleParent.Get();
    if (!carrier) co_return;
    const BlockPoint from = carrier->GetIsPoint();

    auto offsets = kHopOffsets;
    auto left = offsets.size();
    BlockPoint target = from;
    int tried = 0;
    // Draws offsets at random without repeating one, until one fits or none is left.
    while (left > 0 && target == from) {
        const auto index = static_cast<size_t>(Random::Range(0, static_cast<int>(left)));
        tried = offsets[index];
        target = CheckJumpPoint(tried);
        if (target != from) break;
        // Closes the gap over the failed offset within the part still in play. If index 1 fails
        // first, -2, -3, -4, 2, 3, 4 becomes -2, -4, 2, 3, 4 and left drops to 5.
        std::shift_left(offsets.begin() + static_cast<std::ptrdiff_t>(index),
                        offsets.begin() + static_cast<std::ptrdiff_t>(left), 1);
        --left;
    }
    if (mSprite) mSprite->SetFlip(tried > 0 ? Flip::Horizontal : Flip::None);

    BubblePuzzle* puzzle = Puzzle();
    // A target other than the start means that CheckJumpPoint found a grid, so the grid is not
    // tested again here.
    BubbleWidget* other = target == from || !puzzle ? nullptr : puzzle->grid->Get(target);
    // A hop is a swap, so an empty target cell ends it.
    if (!other) co_return;

    // Both cells are written before the wait, so the grid is right even if the flight is cut
    // short. The other bubble is put in its new cell at once; only the worm is seen to move.
    puzzle->grid->SetRotaryToWheel(target, *carrier);
    puzzle->grid->SetRotaryToWheel(from, *other);
    // A bounce under way would take it back to the cell that it left.
    Tweens::CompleteAndKill(other->GameObjectUniqueIDStr());
    Tweens::Kill(other->GetTransform());
    other->GetTransform().SetLocalPosition(BubblesFooter::CellPosition(from));
    // Ends the worm's earlier tweens, which would pull against the new move.
    Tweens::CompleteAndKill(carrier->GameObjectUniqueIDStr());
    Tweens::Kill(carrier->GetTransform());
    carrier->mBubbleState = BubbleState::Fly;
    Tweens::LocalMove(carrier->GetTransform(), BubblesFooter::CellPosition(target), kHopSeconds)
        .SetId(carrier->GameObjectUniqueIDStr());
    const ChosenBubble self(*carrier);
    co_yield CoroutineTool::waitForSeconds_0_3;

    if (BubbleWidget* moved = self.Get()) moved->SetReStayPosition();
    if (mAnimCtrl) CrossBoard::BossAIBubble_LockFrame(*mAnimCtrl);
}

Routine WormAIHandler::CoWormAnimation() {
    if (!mAnimCtrl) co_return;
    mIsSpellCast = true;
    BubblePuzzle* puzzle = Puzzle();
    BubbleWidget* carrier = mBubbleParent.Get();
    if (!carrier || !puzzle || !puzzle->grid) {
        // Still takes a frame before it reports itself done.
        co_yield CoroutineTool::waitForEndOfFrame;
        mIsSpellCast = false;
        co_return;
    }

    const Vec3 start = BubblesFooter::CellPosition(carrier->GetIsPoint());
    PointList row;
    BubblesFooter::GetSameLinePoints({0, carrier->GetIsPoint().y + kLayingRows}, row);
    PointList free;
    for (const BlockPoint point : row) {
        // Keeps only cells that are on the board and empty, so laying never replaces a bubble.
        if (puzzle->grid->IsValidPoint(point) && !puzzle->GetGridPointGameObject(point)) free.Add(point);
    }
    ColorList colors;
    puzzle->BossAIBubble_GetRemainColor(colors);

    // With no colour left to lay it lays nothing.
    const int count = colors.Count() > 0 ? std::min(mCoverCount, free.Count()) : 0;
    SharedList<ChosenBubble> laid;
    for (int i = 0; i < count; ++i) {
        const int index = Random::Range(0, free.Count());
        const BlockPoint cell = free[index];
        // A drawn cell leaves the list, so no two bubbles get the same one. As count is at most
        // the list's length, a draw never meets an empty list.
        free.RemoveAt(index);
        const int color = colors[Random::Range(0, colors.Count())];
        // All bubbles enter the grid here, before the first wait, and stay tiny in their cells
        // until their flights. A cell where none was made adds nothing to laid.
        if (BubbleWidget* bubble = puzzle->grid->BossAIBubble_CreateNormal(cell, color)) {
            bubble->GetTransform().SetLocalScale(Vec3(kLaidSeedScale));
            laid.Add(ChosenBubble(*bubble));
        }
    }

    // A spell cut short, with the board still there, lands what it has not flown yet: whole, in its cell.
    int landed = 0;
    // Declared after the list and the counter that it refers to, so it runs before they are
    // destroyed. After a full run it finds nothing left to land.
    const ScopeExit landTheRest([&laid, &landed] {
        for (int i = landed; i < laid.Count(); ++i) {
            BubbleWidget* bubble = laid[i].Get();
            if (!bubble) continue;
            Tweens::CompleteAndKill(bubble->GameObjectUniqueIDStr());
            bubble->GetTransform().SetLocalScale(Vec3(1));
            bubble->SetReStayPosition();
        }
    });
    for (int i = 0; i < laid.Count(); ++i) {
        // A bubble laid earlier in this spell may have burst already, or gone with a level load.
        const ChosenBubble same = laid[i];
        BubbleWidget* bubble = same.Get();
        if (!bubble) continue;
        const int depthOffset = bubble->mDepthOffset;
        bubble->SetDepthOffset(depthOffset + kRaisedDepth);
        bubble->ParentHasChanged();
        bubble->mBubbleState = BubbleState::Fly;
        Transform& place = bubble->GetTransform();
        // Read before the bubble is moved to the worm, as its place in the cell is where the
        // flight must end.
        const Vec3 target = place.LocalPosition();
        place.SetLocalPosition(start);
        place.SetLocalScale(Vec3(kLaidStartScale));
        const std::string& id = bubble->GameObjectUniqueIDStr();
        Tweens::CompleteAndKill(id);
        Tweens::NewSequence()
            .SetId(id)
            .Append(Tweens::LocalMove(place, target, kLaidFlightSeconds))
            .Insert(0, Tweens::Scale(place, Vec3(1), kLaidFlightSeconds));
        // Cut short during its flight, it comes down at its own depth.
        const ScopeExit lower([&same, depthOffset] {
            if (BubbleWidget* down = same.Get()) {
                down->SetDepthOffset(depthOffset);
                down->ParentHasChanged();
            }
        });
        // A little longer than the 0.2 second flight, so the bubble has arrived before it is
        // settled. Four bubbles take about a second.
        co_yield CoroutineTool::waitForSeconds_0_25;
        if (BubbleWidget* down = same.Get()) down->SetReStayPosition();
        // Moved on only after settling, so a spell cut short during this flight still has this
        // bubble landed.
        landed = i + 1;
    }
    co_yield CoroutineTool::waitForEndOfFrame;
    mIsSpellCast = false;
}

void WormAIHandler::OnDeadEffect() {
    BubblePuzzle* puzzle = Puzzle();
    // The extra time is asked for only when the match pump is the one running.
    if (puzzle && puzzle->mCurrentPump == &puzzle->mMatchPump) puzzle->mMatchPump.SetBossDeadTime(false, kDeathSeconds);
}

void WormAIHandler::OnHitted() {
    FlashHit(kHitSound);
    // Clears both counts at death, so that no half-run wait is left behind.
    if (IsDead()) mCastRoundCount = mJumpRoundCount = 0;
}

}  // namespace veldrane
