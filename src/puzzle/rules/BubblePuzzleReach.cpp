// Which bubbles a hit reaches: the group of a colour, or the area of a special bubble.
#include "boardview/bubble/BubbleWidget.h"
#include "puzzle/BubblePuzzle.h"

namespace veldrane {
namespace {

// The shot itself is one of the three.
constexpr int kGroupSize = 3;
// A colour bottle's dye runs along its row.
constexpr float kDyeSecondsPerCell = 0.05f;

// How one kind of special bubble reaches others: the state it takes itself, and the state it gives
// to those it reaches.
struct Reach {
    int type;
    BubbleState state;
    BubbleState reached;
    // Takes bubbles that this turn has reached already, and sets their delay anew.
    bool isForceful;
};

// Types without a row spread by colour instead, through GetWaveMatchBubble.
constexpr Reach kReaches[] = {
    {BubbleType::Lightning, BubbleState::Lightning, BubbleState::LightningMatch, true},
    {BubbleType::Bomb, BubbleState::Bomb, BubbleState::BombMatch, true},
    {BubbleType::Rocket, BubbleState::Rocket, BubbleState::RocketMatch, true},
    {BubbleType::Rainbow, BubbleState::Rainbow, BubbleState::RainbowMatch, false},
    {BubbleType::ColorBottle, BubbleState::ColorBottle, BubbleState::ColorBottleMatch, false},
    {BubbleType::ColorMine, BubbleState::ColorMine, BubbleState::ColorMineMatch, false},
    {BubbleType::WaterBomb, BubbleState::WaterBomb, BubbleState::WaterBombMatch, false},
};

// From the end, where a search that spreads outwards finds what it has just passed.
bool Lists(const WaveList& waves, int first, const BubbleWidget& bubble) {
    // Entries before first belong to an earlier search in the same list and don't count.
    for (int i = waves.Count() - 1; i >= first; --i) {
        if (waves[i].bubble == &bubble) return true;
    }
    return false;
}

// After the others of its wave.
void InsertByWave(WaveList& waves, int first, const WaveBubble& member) {
    // Needs the entries from first on to be in wave order, and keeps them so. Adding wave 1 to
    // waves 0, 0, 1, 2 puts it at index 3, behind the 1 that is there.
    int index = waves.Count();
    while (index > first && waves[index - 1].wave > member.wave) --index;
    waves.Insert(index, member);
}

}  // namespace

bool BubblePuzzle::IsMatchTarget(const BubbleWidget& bubble, int matchColor) {
    using namespace BubbleType;
    const BubbleData::Bubble& info = bubble.mBubbleInfo;
    // A two-colour bubble matches by either of its colours; the other kinds need the exact code.
    // Copy bubbles fail here, so searches that want them must ask for them separately.
    if (info.t == Normal) return ColorCode::Carries(info.c, matchColor);
    return IsOneOf<Morph, LargeBalloon, Wing, BoxingLargeBalloon>(info.t) && info.c == matchColor;
}

// Leaves shield a bubble from the colour search although a hit beside them can strip them. Other
// destroyable covers let the search through.
bool BubblePuzzle::IsShielded(const BubbleWidget& bubble) const {
    const BubbleWidget* cover = grid->GetCover(bubble.GetIsPoint());
    return cover && (cover->mBubbleInfo.t == BubbleType::Leaves || !IsDestroyType(cover->mBubbleInfo.t));
}

// Searches outwards from the bubble and stops as soon as the group is large enough, so it answers
// yes or no without finding the whole group.
bool BubblePuzzle::IsMatchable(BubbleWidget& bubble) const {
    BubbleList group;
    group.Add(bubble);
    int count = 1;
    // The list grows while it is walked, so the loop goes by index and asks for the count each
    // time.
    for (int i = 0; i < group.Count(); ++i) {
        BubbleList neighbors;
        grid->GetNeighborBubbles(neighbors, group[i]->GetIsPoint());
        for (const Ref<BubbleWidget>& neighbor : neighbors) {
            if (!IsMatchTarget(*neighbor, bubble.mBubbleInfo.c) || IsShielded(*neighbor) || group.Contains(neighbor))
                continue;
            group.Add(neighbor);
            // A large balloon counts once, by its own cell.
            if (!neighbor->GetIsLargeBalloonBoxing() && ++count == kGroupSize) return true;
        }
    }
    return false;
}

// Appends the group to waves, the starting bubble first, and writes each member's delay. Although
// const, it changes the bubbles: effectTime for all of them, and the colour of copy bubbles if
// those are wanted.
void BubblePuzzle::GetWaveMatchBubble(WaveList& waves, BubbleWidget& bubble, int matchColor,
                                      bool isContainCopyBubble) const {
    const int first = waves.Count();
    waves.Add({bubble, 0});
    bubble.effectTime = 0;
    // A bubble that isn't of a colour type has no group and stays alone in the list.
    if (!IsColorType(bubble.mBubbleInfo.t)) return;

    for (int i = first; i < waves.Count(); ++i) {
        // Taken by value, since adding to waves below may move its entries.
        const WaveBubble from = waves[i];
        // A copy bubble takes the colour, but does not pass it on.
        if (from.bubble->mBubbleInfo.t == BubbleType::Copy) continue;
        // The first ring shares wave 0 with the bubble itself.
        const int wave = i == first ? 0 : from.wave + 1;
        BubbleList neighbors;
        grid->GetNeighborBubbles(neighbors, from.bubble->GetIsPoint());
        for (int found = 0; const Ref<BubbleWidget>& neighbor : neighbors) {
            const bool isCopy = isContainCopyBubble && neighbor->mBubbleInfo.t == BubbleType::Copy;
            if (!isCopy && !IsMatchTarget(*neighbor, matchColor)) continue;
            if (IsShielded(*neighbor) || Lists(waves, first, *neighbor)) continue;
            if (isCopy) neighbor->mBubbleInfo.c = bubble.mBubbleInfo.c;
            // The delay grows with the wave and with the order of finding: the second new
            // neighbour found from a bubble of wave 0 beyond the start gets EffectSpace + 2 *
            // P_EffectSpace2.
            neighbor->effectTime =
                static_cast<float>(wave) * EffectSpace + static_cast<float>(++found) * P_EffectSpace2;
            waves.Add({neighbor, wave});
        }
    }
}

// Gathers the group of a target, or both groups of a two-colour target, merged in wave order. Only
// with isMatch are states and matched colours written; the delays are set either way.
void BubblePuzzle::GetColorTypeWaveMatchBubbles(WaveList& waves, bool isMatch, BubbleWidget& target,
                                                float offsetTime) const {
    const int first = waves.Count();
    const auto addGroup = [&](int color) {
        WaveList group;
        GetWaveMatchBubble(group, target, color, isMatch);
        // The first group holds at least the target, so a longer list means that the second colour
        // is being added. Only then can a member be listed already.
        const bool isSecondColor = waves.Count() > first;
        for (const WaveBubble& member : group) {
            BubbleWidget& bubble = *member.bubble;
            const bool isNew = !isSecondColor || !Lists(waves, first, bubble);
            if (isNew) {
                InsertByWave(waves, first, member);
                bubble.effectTime += offsetTime;
            }
            // A copy bubble can turn up in both groups and keeps the marks of the first.
            if (!isMatch || (!isNew && !IsTwoColorBubble(bubble.mBubbleInfo))) continue;
            // Match marks a bubble that loses both its colours.
            bubble.mBubbleState = isNew ? BubbleState::Stay : BubbleState::Match;
            // For a target with ring 2 and main 5, the first group leaves Stay and 2, and the
            // second changes them to Match and 5.
            bubble.matchedColor = color;
        }
    };

    const int code = target.mBubbleInfo.c;
    const bool isTwoColor = IsTwoColorBubble(target.mBubbleInfo);
    addGroup(isTwoColor ? ColorCode::Ring(code) : code);
    if (isTwoColor) addGroup(ColorCode::Main(code));
}

// Special bubbles reach by position, others by colour, so matchColor matters only without a row in
// kReaches. The special bubble itself heads its area.
void BubblePuzzle::GetMatchArea(WaveList& area, BubbleWidget& bubble, int matchColor, float offsetTime,
                                const BubbleList& pending) const {
    const Reach* reach = std::ranges::find(kReaches, bubble.mBubbleInfo.t, &Reach::type);
    if (reach == std::end(kReaches)) return GetWaveMatchBubble(area, bubble, matchColor, true);
    const bool isBottle = bubble.GetIsColorBottle();
    if (isBottle) {
        // Only a plain bubble has a colour to give it.
        if (!bubble.mHitBubble || !bubble.mHitBubble->GetIsNormal()) return;
        bubble.matchedColor = bubble.mHitBubble->mBubbleInfo.c;
    }

    const int first = area.Count();
    area.Add({bubble, 0});
    bubble.mBubbleState = reach->state;
    bubble.effectTime = offsetTime;
    // A rainbow spreads through the colour groups beside it and has no list of points.
    if (IsRainbowBubble(reach->type)) return GetRainbowArea(area, bubble, offsetTime);

    PointList points;
    GetReachPoints(points, bubble);
    for (const BlockPoint point : points) {
        BubbleWidget* occupant = grid->Get(point);
        // Each cell of a large bubble leads to the same owner, which the Lists check then lets in
        // once. Cells held by a creature's placeholders are left out.
        BubbleWidget* reached = occupant && !occupant->GetIsBossAIBoxing() ? grid->GetOwner(*occupant) : nullptr;
        if (!reached || !(reach->isForceful || IsInGentleReach(bubble, *reached)) || Lists(area, first, *reached))
            continue;

        area.Add({reached, 0});
        reached->mBubbleState = reach->reached;
        // A bubble that waits in pending keeps the delay it has, unless the special bubble is
        // forceful. It still joins the area and takes the new state.
        if (!reach->isForceful && pending.Contains(reached)) continue;
        // A bottle in column 4 dyes a bubble in column 7 after 3 * 0.05 = 0.15 seconds, plus the
        // offset; other kinds reach all their cells at once.
        const int cellsAway = isBottle ? std::abs(point.x - bubble.mBubbleInfo.x) : 0;
        reached->effectTime = static_cast<float>(cellsAway) * kDyeSecondsPerCell + offsetTime;
    }
}

void BubblePuzzle::GetRainbowArea(WaveList& area, const BubbleWidget& rainbow, float offsetTime) const {
    // Copy bubbles go with the rainbow itself, before all the groups.
    int copyIndex = area.Count();
    // copyIndex moves on with each copy bubble, so these keep their order right behind the rainbow
    // and push back any groups added before them.
    BubbleList neighbors;
    grid->GetNeighborBubbles(neighbors, rainbow.GetIsPoint());
    for (const Ref<BubbleWidget>& neighbor : neighbors) {
        if (neighbor->mBubbleInfo.t == BubbleType::Copy) {
            neighbor->mBubbleState = BubbleState::RainbowMatch;
            area.Insert(copyIndex++, {neighbor, 0});
        } else if (IsColorType(neighbor->mBubbleInfo.t)) {
            GetColorTypeWaveMatchBubbles(area, true, *neighbor, offsetTime);
        }
    }
}

void BubblePuzzle::GetReachPoints(PointList& points, const BubbleWidget& special) const {
    const BlockPoint cell = special.GetIsPoint();
    switch (special.mBubbleInfo.t) {
        case BubbleType::Lightning:
        case BubbleType::ColorBottle: return BubblesFooter::GetSameLinePoints(cell, points);
        case BubbleType::Bomb: return BubblesFooter::GetNeighbor2Points(points, cell, 2);
        case BubbleType::WaterBomb: return BubblesFooter::GetNeighborPoints(cell, points);
        // The rocket's area doesn't depend on its cell.
        case BubbleType::Rocket: return GetRocketArea(points);
        case BubbleType::ColorMine: {
            BubbleList onScreen;
            // Offers all that GetRemainBubbles lists; IsInGentleReach then picks those of the
            // mine's colour.
            grid->GetRemainBubbles(onScreen, 0, true);
            for (const Ref<BubbleWidget>& bubble : onScreen) points.Add(bubble->GetIsPoint());
            return;
        }
        default: return;
    }
}

// A water bomb takes whatever is at rest, a bottle only colour bubbles in the open, and a mine only those of its
// colour.
bool BubblePuzzle::IsInGentleReach(const BubbleWidget& special, const BubbleWidget& bubble) const {
    // Bubbles that another hit has already put into a different state are passed over, so two
    // gentle specials don't both claim them.
    if (!bubble.GetIsStay()) return false;
    if (special.mBubbleInfo.t == BubbleType::WaterBomb) return true;
    const BubbleWidget* cover = grid->GetCover(bubble.GetIsPoint());
    if (!IsColorType(bubble.mBubbleInfo.t) || (cover && cover->mBubbleInfo.t == BubbleType::Leaves)) return false;
    // A two-colour bubble goes with a mine of either of its colours.
    return special.GetIsColorBottle() || ColorCode::Carries(bubble.mBubbleInfo.c, special.mBubbleInfo.c);
}

}  // namespace veldrane
