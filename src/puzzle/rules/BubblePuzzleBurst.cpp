// What becomes of each bubble that a match reaches. Everything is decided in one go, in order of delay; the effects
// then play by themselves, and the score grows as each reports back.
#include "boardview/bubble/BubbleSound.h"
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/creatures/EntityAIHandler.h"
#include "puzzle/BubblePuzzle.h"

namespace veldrane {
namespace {

// A water bomb that another bubble sets off bursts this much before its ring.
constexpr float kWaterBombLeadSeconds = 0.12f;

// Stable: bubbles of one delay keep their order.
void SortByEffectTime(BubbleList& bubbles) {
    bubbles.Sort([](const Ref<BubbleWidget>& left, const Ref<BubbleWidget>& right) {
        // Gives 1 when left has to come after right and 0 otherwise. Equal delays give 0, so they
        // are not exchanged; 0.3 and 0.1 become 0.1 and 0.3.
        return left->effectTime > right->effectTime ? 1 : 0;
    });
}

}  // namespace

// Asks whether the hit harms the bubble. Those three states harm whatever they reach; in any other
// state the type must be in IsDestroyType.
bool BubblePuzzle::IsAroundMatchState(const BubbleWidget& bubble) {
    const BubbleState state = bubble.mBubbleState;
    return state == BubbleState::LightningMatch || state == BubbleState::BombMatch ||
           state == BubbleState::RocketMatch || IsDestroyType(bubble.mBubbleInfo.t);
}

void BubblePuzzle::ClearCell(const BubbleWidget& bubble) {
    // Destroy goes by cell, not by bubble. Without the test, a bubble that has already left its
    // cell could take away whatever is there now.
    if (grid->Holds(bubble)) grid->Destroy(bubble.GetIsPoint());
}

// Takes the earliest bubble until none is left. ResolveBubble may add to the list on the way, so
// the count is read again on each pass.
void BubblePuzzle::MatchEffect(MatchLists& lists) {
    SortByEffectTime(lists.pending);
    while (lists.pending.Count() > 0) {
        // A copy of the Ref, since the entry it comes from is removed on the next line.
        const Ref<BubbleWidget> bubble = lists.pending[0];
        lists.pending.RemoveAt(0);
        if (lists.handled.Contains(bubble)) continue;
        // Marked before it is resolved, so that a special bubble does not queue itself again when
        // its area is gathered.
        lists.handled.Add(bubble);
        ResolveBubble(*bubble, lists);
    }
}

void BubblePuzzle::ResolveBubble(BubbleWidget& bubble, MatchLists& lists) {
    MatchCreator(bubble);
    // When MatchCover gives false, the hit ends at the cover. The bubble stays in `handled`, so
    // this match does not resolve it again.
    if (!MatchCover(bubble)) return;
    BubbleList neighbors;
    grid->GetNeighborBubbles(neighbors, bubble.GetIsPoint());
    for (const Ref<BubbleWidget>& neighbor : neighbors) StripLeaves(neighbor->GetIsPoint(), neighbor->effectTime);

    if (IsSpecialBubble(bubble.mBubbleInfo.t)) return SetOffSpecial(bubble, lists);
    // A creature may fill several cells, so its placeholders count as the creature.
    const bool isCreature = IsBossAIBubble(bubble.mBubbleInfo) || bubble.GetIsBossAIBoxing();
    const bool isHurt = IsAroundMatchState(bubble);
    if (isHurt && !isCreature) return ResolveByType(bubble, lists);

    Unmatch(bubble);
    // A bubble that stays on the board leaves `handled`, so another hit in the same match can
    // reach it. For a creature each hit can therefore count.
    lists.handled.Remove(bubble);
    if (isHurt && CrossBoard::BossAIBubble_Hitted(bubble)) BossAIBubble_DeadGrid(bubble);
}

void BubblePuzzle::SetOffSpecial(BubbleWidget& special, MatchLists& lists) {
    ClearCell(special);
    Run("CoAnimationSpecialMatch",
        special.CoAnimationSpecialMatch(special.effectTime, true, Then<&BubblePuzzle::CoAnimationMatchCompleteFunc>()));
    // The shot's own reach began the list.
    if (moveShooter == &special) return;

    // A water bomb with effectTime 0.2 has its area reached from 0.32; any other special passes on
    // its own time unchanged.
    const float lead = special.mBubbleInfo.t == BubbleType::WaterBomb ? kWaterBombLeadSeconds : 0;
    WaveList area;
    GetMatchArea(area, special, -1, special.effectTime + lead, lists.pending);
    for (const WaveBubble& member : area) {
        // A bubble that is already waiting keeps its first hitter and is counted once.
        if (lists.pending.Contains(member.bubble) || lists.handled.Contains(member.bubble)) continue;
        // HitByColor reads the hitter later to choose between dyeing and bursting, and for the
        // colour.
        member.bubble->mHitBubble = special;
        lists.pending.Add(member.bubble);
        CountReached(*member.bubble);
    }
    // New members may be due before those already waiting, and MatchEffect takes from the front.
    SortByEffectTime(lists.pending);
}

void BubblePuzzle::ResolveByType(BubbleWidget& bubble, MatchLists& lists) {
    const int type = bubble.mBubbleInfo.t;
    if (IsItemPlusBubble(type) || type == BubbleType::FruitPackItem) {
        ClearCell(bubble);
        Run(IsItemPlusBubble(type) ? "CoAnimationPlusOvergo" : "CoAnimationGoldKey",
            bubble.CoAnimationOvergo(1, false, Then<&BubblePuzzle::CoAnimationMatchCompleteFunc>()));
    } else if (type == BubbleType::IceCube) {
        HitIceCube(bubble);
    } else if (type == BubbleType::Cloud) {
        ClearCell(bubble);
        Run("CoAnimationCloud",
            bubble.CoAnimationCloud(bubble.effectTime, 1, true, Then<&BubblePuzzle::CoAnimationMatchCompleteFunc>()));
    } else if (type == BubbleType::Copy) {
        // Unmatch runs before the state is tested, so the tests see what it leaves. A copy that is
        // neither staying nor matched goes by colour; otherwise it turns into a normal bubble,
        // keeps its cell and may be hit again.
        Unmatch(bubble);
        if (!bubble.GetIsStay() && !bubble.GetIsMatch()) return HitByColor(bubble);
        lists.handled.Remove(bubble);
        AnimationMatchCopyBubble(bubble);
    } else if (!IsBoxingBubble(type) || grid->Holds(bubble)) {
        // A placeholder that has left its cell is bursting with its owner already.
        HitByColor(bubble);
    }
}

void BubblePuzzle::HitIceCube(BubbleWidget& ice) {
    BubbleSound::Play(BubbleSound::ICE_CUBE);
    // Ice goes from Full to Crack to Damage, and the hit after that bursts it: three hits from
    // Full. The first two keep the cell.
    if (ice.mBrokenState == BrokenState::Damage) {
        SetGridUnlink(ice);
        ClearCell(ice);
        Run("CoAnimationIceCube",
            ice.CoAnimationIceCube(ice.effectTime, 1, true, Then<&BubblePuzzle::CoAnimationMatchCompleteFunc>()));
        return;
    }
    Unmatch(ice);
    ice.mBrokenState = ice.mBrokenState == BrokenState::Full ? BrokenState::Crack : BrokenState::Damage;
    ice.SetIceLongstop();
    ice.AnimationStorm();
}

// It was given its colour when the group took it.
void BubblePuzzle::AnimationMatchCopyBubble(BubbleWidget& copyBubble) {
    grid->RemoveFromSideList(copyBubble);
    // Works on a copy of the record, so only the type changes and the place and colour stay as
    // they were.
    BubbleData::Bubble record = copyBubble.mBubbleInfo;
    record.t = BubbleType::Normal;
    copyBubble.SetData(record, BubbleState::Copy, 0);

    EntityAIHandler* holder = copyBubble.mBossAIObj.Get();
    // Only a Glowworm is told and let go of; a bubble held by another creature keeps its link.
    if (!holder || holder->GetIsBubbleType() != BubbleType::Glowworm) return;
    holder->OnMatchHitted(copyBubble);
    copyBubble.mBossAIObj = nullptr;
}

// A bubble is dyed, loses one of its two colours, or bursts.
void BubblePuzzle::HitByColor(BubbleWidget& bubble) {
    // A bubble without a hitter counts as its own, so its own colour is used below.
    const BubbleWidget& hitter = bubble.mHitBubble ? *bubble.mHitBubble : bubble;
    const BubbleData::Bubble& info = bubble.mBubbleInfo;
    const BubbleState state = bubble.mBubbleState;
    const bool isTwoColor = IsTwoColorBubble(info);

    if (hitter.GetIsColorBottle() && IsColorType(info.t)) {
        // Only a bubble in the bottle's own match state is dyed. One that reaches this point in
        // another state bursts.
        if (state != BubbleState::ColorBottleMatch) return Burst(bubble, hitter.mBubbleInfo.c);
        bubble.matchedColor = hitter.matchedColor;
        // The placeholders of a large balloon have records of their own, so they are dyed as well
        // as the owner.
        if (IsLargeGridBalloon(info)) SetGridDyeingLargeBalloon(bubble, bubble.matchedColor);
        return Recolor(bubble, false, bubble.matchedColor, "CoAnimationColorBottleMatch");
    }
    if (hitter.GetIsColorMine() && IsColorType(info.t)) {
        // Unlike the bottle, a mine bursts what it hits; only a two-coloured bubble survives,
        // losing one colour. A large balloon bursts in any state.
        if (state != BubbleState::ColorMineMatch || IsLargeBalloon(info.t)) return Burst(bubble, hitter.mBubbleInfo.c);
        bubble.matchedColor = hitter.matchedColor;
        constexpr std::string_view kMineLabel = "CoAnimationColorMineMatch";
        return isTwoColor ? Recolor(bubble, true, bubble.matchedColor, kMineLabel)
                          : Burst(bubble, bubble.matchedColor, kMineLabel);
    }
    // Past this point are only two-coloured bubbles that were hit by no special item and are not
    // in a plain match.
    if (!isTwoColor || hitter.GetIsItemSpecial() || state == BubbleState::Match)
        return Burst(bubble, hitter.mBubbleInfo.c);

    // -1 means that no colour has been set yet. One set earlier is kept.
    if (bubble.matchedColor == -1) bubble.matchedColor = hitter.mBubbleInfo.c;
    state == BubbleState::LightningMatch ? Burst(bubble, bubble.matchedColor, "CoAnimationLightningMatch")
                                         : Recolor(bubble, true, bubble.matchedColor);
}

// The bubble keeps its cell; its effect gives it the new colour.
void BubblePuzzle::Recolor(BubbleWidget& bubble, bool isScore, int color, std::string_view label) {
    // Ends in another completion function than Burst does, and the grid is not touched, as the
    // bubble stays.
    Run(label, bubble.CoAnimationMatch(bubble.effectTime, isScore, color,
                                       Then<&BubblePuzzle::CoAnimationMatch2CompleteFunc>()));
}

void BubblePuzzle::Burst(BubbleWidget& bubble, int color, std::string_view label) {
    // Covers bubbles of one cell and of several: the placeholders go by the owner's shape, then
    // the owner's cell is cleared.
    SetGridUnlink(bubble);
    ClearCell(bubble);
    Run(label,
        bubble.CoAnimationMatch(bubble.effectTime, true, color, Then<&BubblePuzzle::CoAnimationMatchCompleteFunc>()));
}

// A large bubble takes its placeholders with it.
void BubblePuzzle::SetGridUnlink(const BubbleWidget& owner) {
    PointList points;
    CrossBoard::GetShapePoints(owner.mBubbleInfo, points);
    BurstPlaceholders(owner, points, CrossBoard::GetBoxingType(owner.mBubbleInfo.t));
}

void BubblePuzzle::BurstPlaceholders(const BubbleWidget& owner, const PointList& points, int type) {
    for (const BlockPoint point : points) {
        BubbleWidget* placeholder = grid->Get(point);
        // The shape may cover cells that are empty by now or hold something else; only
        // placeholders of the owner's kind burst.
        if (!placeholder || placeholder->mBubbleInfo.t != type) continue;
        placeholder->mBrokenState = BrokenState::Damage;
        // Hitter and state come from the owner, so that the placeholder's effect suits the same
        // hit, but it keeps its own delay.
        placeholder->mHitBubble = owner.mHitBubble;
        placeholder->mBubbleState = owner.mBubbleState;
        const float delay = placeholder->effectTime;
        if (type == BubbleType::BoxingIceCube) {
            Run("CoAnimationIceCube",
                placeholder->CoAnimationIceCube(delay, 0, false, Then<&BubblePuzzle::CoAnimationMatchCompleteFunc>()));
        } else {
            // The false is isScore: the owner's burst earns the points, and its further cells add
            // none.
            Run("CoAnimationMatch",
                placeholder->CoAnimationMatch(delay, false, 0, Then<&BubblePuzzle::CoAnimationMatch3CompleteFunc>()));
        }
        grid->Destroy(point);
    }
}

void BubblePuzzle::SetGridDyeingLargeBalloon(const BubbleWidget& bubble, int matchedColor) {
    BubbleList neighbors;
    grid->GetNeighborBubbles(neighbors, bubble.GetIsPoint());
    for (const Ref<BubbleWidget>& neighbor : neighbors) {
        // Only the record changes, with no effect run for the placeholder. Only direct neighbours
        // of the bubble's cell are reached.
        if (neighbor->GetIsLargeBalloonBoxing()) neighbor->mBubbleInfo.c = matchedColor;
    }
}

}  // namespace veldrane
