// The match step of a turn: what the parked shot sets off, and what a hit does to a cell's cover and spawner.
#include "boardview/bubble/BubbleWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/PuzzleSound.h"

namespace veldrane {
namespace {

// Fewer bubbles than this burst with their own sounds only.
constexpr int kAudibleMatch = 3;

bool IsBoosterOrLightning(int type) { return type == BubbleType::Lightning || BubbleKinds::IsItemBubble(type); }

}  // namespace

// moveShooter is null when the shot fell before its match, as SetRotaryUnlinkBubbles and
// SetRotaryUnlinkHitBubble arrange. The turn still moves on and a new shooter bubble is made.
void BubblePuzzle::Match() {
    if (BubbleWidget* shot = moveShooter.Get()) {
        MatchShot(*shot);
    } else {
        grid->SetRemainGhost();
        mShooterState = ShooterState::Stay;
    }
    ChangeTurnBubbles();
    GenerateShooter(false, true);
}

// Finds the area first, then hits the neighbours, and only then queues the area, so the neighbours
// come first in pending. The unlink search follows the match effects because each emptied cell can
// leave others hanging loose.
void BubblePuzzle::MatchShot(BubbleWidget& shot) {
    MatchLists lists;
    WaveList area;
    const bool isMatchable = IsMatchable(shot);
    // A colour shot needs a full group, while a special one goes off whatever lies around it.
    // Otherwise the area stays empty and only the neighbours are hit.
    if (isMatchable || IsMatchableWithoutColor(shot.mBubbleInfo.t)) {
        GetMatchArea(area, shot, shot.mBubbleInfo.c, 0, lists.pending);
    }
    for (const WaveBubble& member : area) {
        if (!member.bubble->GetIsRocketBubble()) CountReached(*member.bubble);
    }

    BubbleList neighbors;
    grid->GetNeighborBubbles(neighbors, shot.GetIsPoint());
    for (const Ref<BubbleWidget>& neighbor : neighbors) HitNeighbor(shot, *neighbor, isMatchable, lists.pending);

    for (const WaveBubble& member : area) {
        // MatchCover reads the type of this bubble later to decide whether a cover comes off.
        member.bubble->mHitBubble = shot;
        lists.pending.Add(member.bubble);
    }
    MatchEffect(lists);
    grid->SetRemainGhost();
    SetUnlinkBubbles();
    FinishMatch(shot, lists.handled.Count());
}

// Its points count towards the pop combo, even if it turns out to earn none.
void BubblePuzzle::CountReached(BubbleWidget& bubble) {
    // A bubble that is awaited already has been dealt with, so its score and position are added
    // once only.
    if (!Await(bubble)) return;
    mComboScore.popScore += bubble.mMatchScore;
    mComboScore.popComboPositions.push_back(bubble.GetTransform().Position());
}

// Keeps matchBubbles free of duplicates; the result is true only for a bubble that was not in it
// yet.
bool BubblePuzzle::Await(BubbleWidget& bubble) {
    std::vector<Ref<BubbleWidget>>& awaited = mComboScore.matchBubbles;
    if (std::ranges::count(awaited, Ref(bubble)) > 0) return false;
    awaited.emplace_back(bubble);
    return true;
}

void BubblePuzzle::Unmatch(const BubbleWidget& bubble) { std::erase(mComboScore.matchBubbles, &bubble); }

void BubblePuzzle::HitNeighbor(BubbleWidget& shot, BubbleWidget& neighbor, bool isMatchable, BubbleList& pending) {
    const BlockPoint point = neighbor.GetIsPoint();
    if (BubbleWidget* cover = grid->GetCover(point)) {
        // A cover that can't be destroyed ends the hit here: nothing below is queued, and the shot
        // can't be spiked by this neighbour.
        if (!IsDestroyType(cover->mBubbleInfo.t)) return;
        StripLeaves(point, 0);
        if (cover->mBubbleInfo.t == BubbleType::WaterFog) {
            grid->DestroyCover(point);
            Run("CoAnimationOvergo",
                cover->CoAnimationOvergo(1, false, Then<&BubblePuzzle::CoAnimationLeavesCompleteFunc>()));
        }
    }

    const int type = neighbor.mBubbleInfo.t;
    if (IsMatchableWithoutColor(type)) {
        if (type == BubbleType::WaterBomb) neighbor.effectTime = 0;
        // A bubble that fills several cells is queued through its owner, once, even if the shot
        // touches two of its cells. Both the touched cell and the owner remember the shot.
        BubbleWidget* owner = grid->GetOwner(neighbor);
        BubbleWidget& target = owner ? *owner : neighbor;
        neighbor.mHitBubble = shot;
        target.mHitBubble = shot;
        if (!pending.Contains(target)) pending.Add(target);
        // Only awaited, not passed to CountReached, so this hit adds nothing to the pop score.
        Await(target);
    }
    // SpikeBubble changes the shot's state, so a second neighbour of this kind doesn't spike it
    // again.
    if (!isMatchable && IsAroundMatchBubble(type) && shot.GetIsStay()) SpikeBubble(shot);
}

void BubblePuzzle::SpikeBubble(BubbleWidget& shot) {
    // FinishMatch looks at this state to choose the sound of the miss.
    shot.mBubbleState = BubbleState::Spike;
    Run("CoAnimationSpike",
        shot.CoAnimationMatch(0, false, shot.mBubbleInfo.c, Then<&BubblePuzzle::CoAnimationMatch3CompleteFunc>()));
    ClearCell(shot);
}

// Any handled bubble clears the award count and avoids a miss. With 2 handled there is no sound
// from here and no miss; with 0 the shot counts as a miss, spiked or merely parked.
void BubblePuzzle::FinishMatch(const BubbleWidget& shot, int matchCount) {
    mMatchPump.matchCount = matchCount;
    if (matchCount >= kAudibleMatch) BubbleSound::Play(PuzzleSound::ForCount(matchCount));
    if (matchCount > 0) {
        mShooterAwardCount = 0;
        return;
    }
    if (shot.mBubbleState == BubbleState::Spike) {
        BubbleSound::Play(BubbleSound::SPIKE_POP);
    } else {
        BubbleSound::RandomParking();
    }
    CountMiss();
}

void BubblePuzzle::StripLeaves(BlockPoint point, float delay) {
    BubbleWidget* cover = grid->GetCover(point);
    if (!cover || cover->mBubbleInfo.t != BubbleType::Leaves) return;
    // The cell loses its cover at once and the animation plays on the detached widget, so a second
    // call for the same cell finds no leaves.
    grid->DestroyCover(point);
    Run("CoAnimationLeaves",
        cover->CoAnimationLeaves(delay, 1, true, Then<&BubblePuzzle::CoAnimationLeavesCompleteFunc>()));
}

bool BubblePuzzle::IsDeleteCover(const BubbleWidget& cover, const BubbleWidget& bubble) {
    if (!IsOneOf<BubbleType::Wing, BubbleType::RotaryWheel, BubbleType::Rope>(cover.mBubbleInfo.t)) return true;
    // These go only when the hit finishes the bubble under them.
    switch (bubble.mBubbleInfo.t) {
        case BubbleType::Copy: return false;
        // A two-colour bubble can lose one colour and stay on the board, so its cover has to wait.
        case BubbleType::Normal: return !ColorCode::IsTwoColor(bubble.mBubbleInfo.c);
        case BubbleType::IceCube: return bubble.mBrokenState == BrokenState::Damage;
        default: return true;
    }
}

// False when the cover shields the bubble.
bool BubblePuzzle::MatchCover(BubbleWidget& bubble) {
    // A true result doesn't mean that the cover is gone, only that the bubble may be hit. A rope
    // over an undamaged ice cube survives a normal hit, yet the cube takes it; lightning removes
    // the rope as well.
    BubbleWidget* cover = grid->GetCover(bubble.GetIsPoint());
    if (!cover) return true;
    if (!IsDestroyType(cover->mBubbleInfo.t)) {
        // The shielded bubble won't burst, so the combo must not wait for it.
        Unmatch(bubble);
        return false;
    }
    // A bubble without a recorded hitter is treated as if a normal one had struck it.
    const int hitType = bubble.mHitBubble ? bubble.mHitBubble->mBubbleInfo.t : BubbleType::Normal;
    if (IsBoosterOrLightning(hitType) || (hitType != BubbleType::ColorBottle && IsDeleteCover(*cover, bubble))) {
        grid->DestroyCover(bubble.GetIsPoint());
        Run("CoAnimationCoverMatch",
            cover->CoAnimationCoverMatch(bubble.effectTime, true, Then<&BubblePuzzle::CoAnimationMatchCompleteFunc>()));
    }
    return true;
}

void BubblePuzzle::MatchCreator(const BubbleWidget& bubble) {
    // Takes the spawner off the grid and hands it over in one step, so it can't be animated twice.
    BubbleWidget* creator = grid->DestroyCreator(bubble.GetIsPoint());
    if (!creator) return;
    Run("CoAnimationEtc",
        creator->CoAnimationEtc(bubble.effectTime, true, Then<&BubblePuzzle::CoAnimationMatchCompleteFunc>()));
}

}  // namespace veldrane
