// The creatures' turn and death, and the moves that their spells ask of the board.
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/creatures/TreeDemonAIHandler.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/BubblePool.h"

namespace veldrane {
namespace {

// Two bubbles that trade cells pass above and below each other.
constexpr float kSwapArc = 40;
constexpr float kSwapSeconds = 0.56f;

constexpr float kBounceDistance = 800;
constexpr float kBounceSeconds = 1.8f;
constexpr int kBounceDepth = 20;

constexpr int kShockRings = 4;
constexpr float kShockSwingSeconds = 0.2f;
constexpr float kShockSettleSeconds = 0.3f;

// Stands for the bubble in the shooter when it appears in a list of points; no grid lookup is made
// for it, see GetGridPointsGameObject.
constexpr BlockPoint kShooterPoint{-1, -1};

// Ends the tweens filed under the bubble's id, then whatever else still drives its transform, so
// that a new tween is the only one moving it.
void StopMoving(const BubbleWidget& bubble) {
    Tweens::Complete(bubble.GameObjectUniqueIDStr());
    Tweens::Kill(bubble.GetTransform());
}

// The bubble must have its new cell already, since the end of the path comes from GetIsPoint. The
// path bends through the midpoint: from (0, 0) to (100, 0) with an arc of 40 it passes (50, 40).
void SwapTo(const BubbleWidget& bubble, float arc) {
    // Read before StopMoving, as completing a tween may move the bubble away from where the player
    // sees it.
    const Vec3 start = bubble.GetTransform().LocalPosition();
    const Vec3 end = BubblesFooter::CellPosition(bubble.GetIsPoint());
    const std::array path{start, (start + end) * 0.5f + Vec3(0, arc, 0), end};
    StopMoving(bubble);
    Tweens::LocalPath(bubble.GetTransform(), path, kSwapSeconds).SetId(bubble.GameObjectUniqueIDStr());
}

// Swings against the push, then along it, then settles, 0.7 seconds in all. Home is the cell's
// position and not the current one, so shocks that overlap can't make a bubble drift.
void SinkBounce(const BubbleWidget& bubble, const Vec3& push) {
    const Vec3 home = BubblesFooter::CellPosition(bubble.GetIsPoint());
    Transform& transform = bubble.GetTransform();
    StopMoving(bubble);
    Tweens::NewSequence()
        .SetId(bubble.GameObjectUniqueIDStr())
        .Append(Tweens::LocalMove(transform, home - push, kShockSwingSeconds).SetEase(Ease::InQuad))
        .Append(Tweens::LocalMove(transform, home + push, kShockSwingSeconds).SetEase(Ease::InQuad))
        .Append(Tweens::LocalMove(transform, home, kShockSettleSeconds).SetSnapping());
}

}  // namespace

void BubblePuzzle::BossAIBubble_CheckRound(bool isInit) {
    // A spell can take a later creature off the board.
    BubbleList carriers;
    for (const Ref<BubbleWidget>& carrier : grid->GetBossAIBubbles()) carriers.Add(carrier);
    for (const Ref<BubbleWidget>& carrier : carriers) {
        // The copy still lists a creature that an earlier spell removed, so each is looked up
        // again in the live list. The overlap test below needs mBubbleEtc.
        if (std::ranges::count(grid->GetBossAIBubbles(), carrier) == 0 || !carrier->mBubbleEtc) continue;
        if (isInit) {
            CrossBoard::BossAIBubble_InitBoard(*carrier);
        } else if (Overlaps(mTouchCtrl.mTouchArea, carrier->mBubbleEtc->GetTransform(), BubblesFooter::PixelSizeF)) {
            CrossBoard::BossAIBubble_SpellCast(*carrier);
        } else {
            CrossBoard::BossAIBubble_SkipCast(*carrier);
        }
    }
}

void BubblePuzzle::BossAIBubble_DeadGrid(BubbleWidget& bubbleItem) {
    // Comes before the early return, so a creature that has left the board already is still taken
    // off the list of creatures.
    grid->RemoveBossAI(bubbleItem);
    // The tree demon takes itself off the board before the hit that killed it does.
    if (!grid->Holds(bubbleItem)) return;
    const BlockPoint point = bubbleItem.GetIsPoint();
    PointList points;
    if (IsLargeWormBubble(bubbleItem.mBubbleInfo.t)) {
        CrossBoard::GetShapePoints(bubbleItem.mBubbleInfo, points);
    } else {
        BubblesFooter::GetNeighborPoints(point, points);
    }
    BurstPlaceholders(bubbleItem, points, BubbleType::BoxingAI);
    grid->RecycleCoverAndCreator(point);
    grid->Destroy(point);
}

void BubblePuzzle::BossAIBubble_Wing(BubbleWidget& bubbleItem) {
    if (!grid->Holds(bubbleItem)) return;
    const BlockPoint from = bubbleItem.GetIsPoint();
    PointList points;
    grid->GetEdgeBubblePointsInScreen(points);
    // Its present cell must not be drawn, and if no other is free the method returns before
    // anything on the board has changed.
    points.Remove(from);
    if (points.Count() == 0) return;

    grid->Destroy(from);
    grid->RecycleCoverAndCreator(from);
    FlyToCell(bubbleItem, points[Random::Range(0, points.Count())]);
    // Runs after the move, because bubbles that hung from the old cell may have lost their hold.
    SetRotaryUnlinkBubbles();
}

void BubblePuzzle::BossAIBubble_Replacement(BubbleWidget& left, BubbleWidget& right) {
    if (!grid->Holds(left) || !grid->Holds(right)) return;
    // Saved before the first move gives right a new cell. With left at (2, 3) and right at (5, 3),
    // reading it afterwards would yield (2, 3) and send left back to its own cell.
    const BlockPoint rightPoint = right.GetIsPoint();
    grid->SetRotaryToWheel(left.GetIsPoint(), right);
    grid->SetRotaryToWheel(rightPoint, left);
    // Both cells are assigned by now, and the opposite arcs keep the two bubbles apart.
    SwapTo(left, kSwapArc);
    SwapTo(right, -kSwapArc);
}

// Throws the shot back off the creature. The last leg of the flight path gives the incoming
// direction, or the aim if the path has fewer than two points. inNormal must have unit length for
// glm::reflect.
void BubblePuzzle::BossAIBubble_Bouncing(BubbleWidget& bubble, const Vec3& inNormal) {
    const size_t points = mLeadMovePath.size();
    const Vec3 incoming =
        points >= 2 ? Normalized(mLeadMovePath[points - 1] - mLeadMovePath[points - 2]) : mShooterDirection;
    // Worked out while the bubble still has its cell. An incoming (0.6, 0.8) on a normal of (0,
    // -1) reflects to (0.6, -0.8), so the target lies (480, -640) from the cell.
    const Vec3 target =
        BubblesFooter::CellPosition(bubble.GetIsPoint()) + glm::reflect(incoming, inNormal) * kBounceDistance;
    ClearCell(bubble);
    StopMoving(bubble);
    bubble.SetDepthOffset(kBounceDepth);
    bubble.ParentHasChanged();
    Tweens::LocalMove(bubble.GetTransform(), target, kBounceSeconds)
        .SetEase(Ease::OutBack)
        .OnComplete([shot = Ref(bubble)] {
            // Recycling it early completes this tween too.
            if (shot && shot->GetGameObject().ActiveInHierarchy()) RecycleBubble(shot.Get());
        });
}

void BubblePuzzle::BossAIBubble_Expo(BubbleWidget& bubble, float expo) {
    const float cell = BubblesFooter::zoom * BubblesFooter::PixelSizeF;
    PointList points;
    BubblesFooter::GetNeighbor2Points(points, bubble.GetIsPoint(), kShockRings);
    for (const BlockPoint point : points) {
        const BubbleWidget* shaken = grid->Get(point);
        if (!shaken || shaken == &bubble) continue;
        const Vec3 away = shaken->GetTransform().LocalPosition() - bubble.GetTransform().LocalPosition();
        const float distance = glm::length(away);
        // A zero distance has no direction and would divide by zero below; the negated test turns
        // away NaN as well.
        if (!(distance > 0)) continue;

        // The push shrinks with distance: with a cell of 50 and an expo of 0.2, a bubble 50 away
        // swings by 10 and one 100 away by 5.
        const Vec3 push = Normalized(away) * (cell / distance) * (cell * expo);
        SinkBounce(*shaken, push);
        // The cover gets the same push, so it swings together with its bubble.
        if (const BubbleWidget* cover = grid->GetCover(point)) SinkBounce(*cover, push);
    }
}

void BubblePuzzle::BossAIBubble_GetRemainColor(ColorList& remainColor) const {
    grid->GetRemainColor(remainColor, mCalculateColorLineCount);
    if (remainColor.Count() > 0) return;
    // With no colour found on the board, the level's own colours serve instead.
    for (const int color : mCurrentLevel.boardCondition.color) remainColor.Add(color);
}

void BubblePuzzle::BossAIBubble_EyeFromShoot() {
    if (mDirectionCount == 0) return;
    for (const Ref<BubbleWidget>& carrier : grid->GetBossAIBubbles()) {
        EntityAIHandler* creature = CrossBoard::GetCreature(*carrier);
        if (auto* tree = creature ? creature->As<TreeDemonAIHandler>() : nullptr) {
            tree->SetEyePosition(Normalized(mShooterDirection));
        }
    }
}

// Appends one entry for each point, null for an empty cell, so the entries keep the order and
// number of the points.
void BubblePuzzle::GetGridPointsGameObject(std::vector<Ref<GameObject>>& list,
                                           std::span<const BlockPoint> points) const {
    for (const BlockPoint point : points) {
        const BubbleWidget* bubble = point == kShooterPoint ? mShooter.Get() : grid->Get(point);
        list.emplace_back(bubble ? &bubble->GetGameObject() : nullptr);
    }
}

}  // namespace veldrane
