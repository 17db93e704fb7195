// The bubbles that change by themselves after every shot: morphs, ghosts, spikes, clouds and spawners.
#include "boardview/bubble/BubbleWidget.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/BubblePool.h"

namespace veldrane {
namespace {

constexpr float kCloudBurstSeconds = 0.5f;
constexpr float kHopSeconds = 0.3f;
// Depth offsets of what a spawner makes, and of a spawner that has hopped.
constexpr int kSpawnedDepth = 1;
constexpr int kHoppedDepth = 2;

template <class T>
T DrawFrom(const SharedList<T>& list) {
    // The upper bound is Count(), so the list must hold something; callers rule out an empty one
    // before they draw.
    return list[Random::Range(0, list.Count())];
}

}  // namespace

void BubblePuzzle::ChangeTurnBubbles() {
    ChangeMorphBubble();
    for (const Ref<BubbleWidget>& ghost : grid->GetGhostBubbles()) ghost->CoChangeGhostBubble();
    for (const Ref<BubbleWidget>& spike : grid->GetSpikeBubbles()) spike->CoChangeSpikeBubble();
}

void BubblePuzzle::ChangeMorphBubble() {
    BubbleList morphs;
    // Morphs change only to colors that GetRemainColor reports. With no such color they stay as
    // they are.
    grid->GetBubbles(morphs, BubbleType::Morph, true);
    if (morphs.Count() == 0) return;
    ColorList colors;
    grid->GetRemainColor(colors, mCalculateColorLineCount);
    if (colors.Count() == 0) return;
    for (const Ref<BubbleWidget>& morph : morphs) {
        // Each morph draws for itself, so two of them can get the same color in one turn.
        if (morph->GetIsStay()) Run("CoChangeMorphBubble", morph->CoChangeMorphBubble(0, DrawFrom(colors)));
    }
}

void BubblePuzzle::ChangeFlowParticles(bool isLoop) {
    for (const CrossBoard::SideList* list : {&grid->GetWaterBombBubbles(), &grid->GetCopyBubbles()}) {
        for (const Ref<BubbleWidget>& bubble : *list) bubble->CoChangeFlowParticle(isLoop);
    }
}

void BubblePuzzle::SetRemainCloudState() {
    BubbleList clouds;
    grid->GetUnLinkCloud(clouds);
    for (const Ref<BubbleWidget>& cloud : clouds) cloud->mBubbleState = BubbleState::Cloud;
}

// Starts all the bursts together and returns one fixed wait however many clouds there are, or 0
// when there is none.
float BubblePuzzle::CloudBubble() {
    BubbleList clouds;
    grid->GetCloudBubbles(clouds);
    for (const Ref<BubbleWidget>& cloud : clouds) {
        cloud->effectTime = 0;
        Run("CoAnimation2Cloud",
            cloud->CoAnimationCloud(0, 1, true, Then<&BubblePuzzle::CoAnimationMatchCompleteFunc>()));
        // The cell is given up as soon as the burst starts. The widget lives on until
        // CoAnimationMatchCompleteFunc recycles it and credits its points.
        ClearCell(*cloud);
    }
    return clouds.Count() > 0 ? kCloudBurstSeconds : 0;
}

void BubblePuzzle::CreateBubble(int fromType, int toType) {
    // The spawners are gathered before any of them acts. MoveCreator puts a new widget on the
    // target cell, and as that one is not in this list, a spawner acts once a turn.
    BubbleList creators;
    grid->GetCreators(creators, fromType);
    if (creators.Count() == 0) return;
    // With a highest row of 20 and an area 12 rows high this is 8: a spawner in row 7 rests, one
    // in row 8 acts.
    const int topRow = grid->GetHighY() - grid->GetGridAreaY();
    for (const Ref<BubbleWidget>& creator : creators) {
        const BlockPoint point = creator->GetIsPoint();
        if (point.y < topRow) continue;
        // A cover that is already there is kept, but the spawner may still hop.
        if (!grid->GetCover(point)) {
            grid->Create({point.x, point.y, 0, toType}, mCurrentLevel.boardCondition.color, false, kSpawnedDepth,
                         point.y);
            if (BubbleWidget* cover = grid->GetCover(point)) cover->AnimationCreateCover(toType, nullptr);
        }
        if (const BubbleWidget* target = ChooseHop(point)) MoveCreator(*creator, target->GetIsPoint());
    }
}

// A random neighbour without a spawner: one that is open and can burst, or failing that any.
BubbleWidget* BubblePuzzle::ChooseHop(BlockPoint from) const {
    BubbleList untried;
    BubbleList fallback;
    grid->GetNeighborBubbles(untried, from);
    // Each pass takes one neighbour out, so the loop ends. The first good one drawn wins; covered
    // ones and those that cannot burst are kept for the fallback.
    while (untried.Count() > 0) {
        const Ref<BubbleWidget> neighbor = DrawFrom(untried);
        untried.Remove(neighbor);
        if (grid->GetCreator(neighbor->GetIsPoint())) continue;
        if (!grid->GetCover(neighbor->GetIsPoint()) && IsDestroyType(neighbor->mBubbleInfo.t)) return neighbor.Get();
        fallback.Add(neighbor);
    }
    return fallback.Count() > 0 ? DrawFrom(fallback).Get() : nullptr;
}

void BubblePuzzle::MoveCreator(BubbleWidget& creator, BlockPoint to) {
    // Type and position are read first, because the old widget is recycled before the new one is
    // made.
    const BubbleData::Bubble record{to.x, to.y, 0, creator.mBubbleInfo.t};
    const Vec3 from = creator.GetTransform().Position();
    RecycleBubble(grid->DestroyCreator(creator.GetIsPoint()));

    BubbleWidget* moved = grid->Create(record, mCurrentLevel.boardCondition.color, false, kHoppedDepth, to.y);
    if (!moved) return;
    Transform& transform = moved->GetTransform();
    // A tween still running on the new widget is finished before it is put back at the old place,
    // from where it glides to its cell.
    Tweens::Complete(transform);
    transform.SetPosition(from);
    Run("CoAnimationMoveCreator", moved->CoAnimationMoveCreator(kHopSeconds));
    Tweens::LocalMove(transform, BubblesFooter::CellPosition(to), kHopSeconds);
}

}  // namespace veldrane
