// The routines in which a bubble bursts or is collected, and reports its points.
#include "boardview/bubble/BubbleSound.h"
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/creatures/EntityAIHandler.h"
#include "boardview/effects/MatchAnimationHandler.h"
#include "boardview/feedback/BubbleComboHandler.h"
#include "foundation/CoroutineTool.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/board/CrossBoard.h"

namespace veldrane {
namespace {

// What a beam or a shower of leaves gets before the score shows.
constexpr float kLingerSeconds = 0.42f;

// These hitters take one colour from a two-colour bubble; any other bursts it.
constexpr bool SplitsTwoColors(int hitType) {
    using namespace BubbleType;
    return IsOneOf<Normal, Rainbow, ColorMine, WaterBomb>(hitType);
}

// Kinds without a case of their own sound like an ordinary bubble.
void PlayCollectSound(int type) {
    switch (type) {
        case BubbleType::GoldCoin: return BubbleSound::Play(BubbleSound::GOLD_COIN);
        case BubbleType::FruitPackItem: return BubbleSound::Play(BubbleSound::BOX);
        case BubbleType::JuiceCupItem: return BubbleSound::Play(BubbleSound::JUICE);
        case BubbleType::Waterballoon: return BubbleSound::Play(BubbleSound::WATER_POP);
        case BubbleType::BalloonBomb:
        case BubbleType::BalloonRocket:
        case BubbleType::BalloonRainbow: return BubbleSound::HitBalloonItem();
        default: return BubbleSound::Play(BubbleSound::BUBBLE_POP);
    }
}

}  // namespace

// A copy of what struck the bubble, taken before any wait because the hitter may be gone and the
// state changed by the time the effect plays. Without a hitter it reads as a hit by a normal
// bubble from the bubble's own place.
BubbleWidget::Hit BubbleWidget::CurrentHit() const {
    const BubbleWidget* hitter = mHitBubble.Get();
    return {.type = hitter ? hitter->mBubbleInfo.t : BubbleType::Normal,
            .from = (hitter ? hitter : this)->GetTransform().Position(),
            .state = mBubbleState};
}

// Returns what was really shown, so a score of 0 or less draws no label and is reported as 0.
int BubbleWidget::ShowPoints(int points) const {
    if (points <= 0) return 0;
    BubbleComboHandler::Show(mGoodJobEtc.Get(), GetTransform().Position(), points);
    return points;
}

// The frame shared by the simple bursts: wait, effect, linger, points, callback. The effect
// returns how many seconds the points must hold back, with 0 for no wait. It doesn't check the
// bubble's use, so it has to run under WhileInUse.
Routine BubbleWidget::CoPop(float offsetTime, PopEffect effect, bool isScore, ReturnPoint returnPoint) {
    Tweens::Complete(TweenId());
    const Hit hit = CurrentHit();
    co_yield CoroutineTool::GetWaitForSeconds(offsetTime);

    if (const float linger = effect(hit); linger > 0) co_yield WaitForSeconds{linger};
    // When isScore is false the callback still comes, with 0 points, whatever mMatchScore holds.
    const int points = isScore ? ShowPoints(mMatchScore) : 0;
    co_yield CoroutineTool::waitForEndOfFrame;
    if (returnPoint) returnPoint(*this, points);
}

Routine BubbleWidget::CoAnimationCloud(float offsetTime, int efxSoundIndex, bool isScore, ReturnPoint returnPoint) {
    // The effect holds a bare pointer to the bubble through the offset. That works because
    // WhileInUse stops stepping the routine once the bubble's use has ended.
    const auto effect = [this, efxSoundIndex](const Hit&) {
        HideMainSprite();
        AnimationCloudSmall();
        // The index is only a switch here: 1 and 7 give the same sound, 0 gives none.
        if (efxSoundIndex > 0) BubbleSound::Play(BubbleSound::BUBBLE_POP);
        return 0.0f;
    };
    return WhileInUse(CoPop(offsetTime, effect, isScore, std::move(returnPoint)));
}

Routine BubbleWidget::CoAnimationLeaves(float offsetTime, int efxSoundIndex, bool isScore, ReturnPoint returnPoint) {
    const auto effect = [this, efxSoundIndex](const Hit&) {
        HideMainSprite();
        AnimationLeavesCrash();
        if (efxSoundIndex > 0) BubbleSound::Play(BubbleSound::LEAVES);
        return kLingerSeconds;
    };
    return WhileInUse(CoPop(offsetTime, effect, isScore, std::move(returnPoint)));
}

Routine BubbleWidget::CoAnimationIceCube(float offsetTime, int efxSoundIndex, bool isScore, ReturnPoint returnPoint) {
    const auto effect = [this, efxSoundIndex](const Hit&) {
        // The main sprite stays on here, unlike in the cloud and leaves bursts.
        AnimationIceCube();
        if (efxSoundIndex > 0) BubbleSound::Play(BubbleSound::ICE_CUBE);
        return 0.0f;
    };
    return WhileInUse(CoPop(offsetTime, effect, isScore, std::move(returnPoint)));
}

Routine BubbleWidget::CoAnimationSpecialMatch(float offsetTime, bool isScore, ReturnPoint returnPoint) {
    const auto effect = [this](const Hit& hit) {
        GoOff(hit);
        // Only lightning keeps the points waiting, for 0.42 seconds, so that its beam can be seen
        // first.
        return mBubbleInfo.t == BubbleType::Lightning ? kLingerSeconds : 0.0f;
    };
    return WhileInUse(CoPop(offsetTime, effect, isScore, std::move(returnPoint)));
}

Routine BubbleWidget::CoAnimationCoverMatch(float offsetTime, bool isScore, ReturnPoint returnPoint) {
    const auto effect = [this](const Hit&) {
        // Hides only fixed covers and the rotary wheel. Other kinds stay in view, and no sound or
        // burst plays for either.
        if (CrossBoard::IsCoverFixedType(*this) || mBubbleInfo.t == BubbleType::RotaryWheel) HideMainSprite();
        return 0.0f;
    };
    return WhileInUse(CoPop(offsetTime, effect, isScore, std::move(returnPoint)));
}

// Nothing to see or hear: this one only waits, shows the points and calls back.
Routine BubbleWidget::CoAnimationEtc(float offsetTime, bool isScore, ReturnPoint returnPoint) {
    return WhileInUse(CoPop(offsetTime, [](const Hit&) { return 0.0f; }, isScore, std::move(returnPoint)));
}

void BubbleWidget::GoOff(const Hit& hit) {
    switch (mBubbleInfo.t) {
        case BubbleType::Lightning: BubbleSound::Play(BubbleSound::LIGHTNING); return AnimationLightningCrash();
        case BubbleType::Bomb: BubbleSound::Play(BubbleSound::BOMB); return AnimationBurningBig();
        case BubbleType::Rainbow: BubbleSound::Play(BubbleSound::BUBBLE_POP); return AnimationRainbow();
        case BubbleType::ColorBottle:
            BubbleSound::Play(BubbleSound::BOTTLE_POP);
            // A hit without a hitter counts as normal too, so it also breaks the bottle with the
            // crash.
            return hit.type == BubbleType::Normal ? AnimationColorBottleCrash() : AnimationWaterBombPang();
        // The mine has a sound but no burst of its own here; its trails are drawn by the bubbles
        // it matches, in CoMatch.
        case BubbleType::ColorMine: return BubbleSound::Play(BubbleSound::MINEBOMB);
        case BubbleType::WaterBomb: BubbleSound::Play(BubbleSound::WATERBOMB); return AnimationWaterBombPang();
        default: return;
    }
}

Routine BubbleWidget::CoAnimationMatch(float offsetTime, bool isScore, int matchColor, ReturnPoint returnPoint) {
    return WhileInUse(CoMatch(offsetTime, isScore, matchColor, std::move(returnPoint)));
}

// The new colour and the word to the creature come before the offset, so they take effect at once,
// while the burst and the points follow later. A bubble that survives still plays its burst and
// reports points.
Routine BubbleWidget::CoMatch(float offsetTime, bool isScore, int matchColor, ReturnPoint returnPoint) {
    Tweens::Complete(TweenId());
    const Hit hit = CurrentHit();
    const bool survives = TakeNewColor(hit, matchColor);
    // A surviving bubble keeps its creature. Otherwise the creature is told while the bubble still
    // points to it, and only then let go.
    if (!survives && mBossAIObj) {
        mBossAIObj->OnMatchHitted(*this);
        mBossAIObj = nullptr;
    }
    co_yield CoroutineTool::GetWaitForSeconds(offsetTime);

    // The state outranks the hitter: in a bomb match the blast effect plays even if the hitter is
    // a rocket. A colour bottle as hitter leaves the bubble without a burst.
    if (hit.state == BubbleState::BombMatch) {
        BurstInBlast();
    } else if (hit.state == BubbleState::ColorMineMatch) {
        AnimationColorMineTrail(hit.from);
        co_yield WaitForSeconds{kLingerSeconds};
    } else if (hit.type != BubbleType::ColorBottle) {
        BurstByHitter(hit.type);
    }
    // Waits until the burst has been started, then puts the bubble back to rest with the colour
    // chosen above.
    if (survives) SetData(mBubbleInfo, BubbleState::Stay, 0);
    const int points = isScore ? ShowPoints(mMatchScore) : 0;
    co_yield CoroutineTool::waitForEndOfFrame;
    if (returnPoint) returnPoint(*this, points);
}

// Returns true if the bubble lives on in another colour. The two-colour test comes first, so a
// bubble that could be split is split even in a colour bottle match.
bool BubbleWidget::TakeNewColor(const Hit& hit, int matchColor) {
    int& color = mBubbleInfo.c;
    if (ColorCode::IsTwoColor(color) && SplitsTwoColors(hit.type)) {
        // The matched colour goes and the other stays. With ring 2 and main 4, a match of 2 leaves
        // 4 and a match of 4 leaves 2; a match of neither leaves the ring, 2.
        color = ColorCode::Ring(color) == matchColor ? ColorCode::Main(color) : ColorCode::Ring(color);
        return true;
    }
    if (hit.state != BubbleState::ColorBottleMatch) return false;
    color = matchedColor;
    return true;
}

// The first test that fits wins, so a bubble that answers to several shows only the earliest
// effect.
void BubbleWidget::BurstInBlast() {
    if (IsWood()) return AnimationWood();
    if (BubbleKinds::IsColorType(mBubbleInfo.t)) return AnimationJuiceSmall();
    if (CrossBoard::IsOvergoType(nullptr, *this) || GetIsBossAIBoxing()) return AnimationWaterBombPang();
    AnimationBurningSmall();
}

// If no burst can be had, the sound is left out as well.
void BubbleWidget::BurstByHitter(int hitType) {
    MatchAnimationHandler* burst = SpawnBurst("MatchAnimation");
    if (!burst) return;
    // A rocket is dealt with before the colour test, so even coloured bubbles go up in a cloud
    // rather than in their colour.
    if (hitType == BubbleType::Rocket) return IsWood() ? burst->PlaySplinters(mBubbleInfo.c) : burst->PlayCloudEffect();
    // A two-colour code is cut down to its main colour, since the burst is played in one.
    if (BubbleKinds::IsColorType(mBubbleInfo.t)) return burst->Play(ColorCode::Main(mBubbleInfo.c));

    // Lightning and a water bomb make noise enough of their own.
    const bool isHeard = !IsOneOf<BubbleType::Lightning, BubbleType::WaterBomb>(hitType);
    if (mBubbleInfo.t == BubbleType::Cloud) {
        if (isHeard) BubbleSound::Play(BubbleSound::BUBBLE_POP);
        burst->PlayCloudEffect();
    } else {
        if (isHeard) BubbleSound::Play(BubbleSound::WATER_POP);
        burst->Play(MatchAnimationHandler::kNoColor);
    }
}

Routine BubbleWidget::CoAnimationOvergo(int efxSoundIndex, bool isScore, ReturnPoint returnPoint) {
    return WhileInUse(CoCollect(efxSoundIndex > 0, isScore, std::move(returnPoint)));
}

// Takes no offset, only the wait for the end of the frame, and reads the kind after it, so a
// change made within that frame still counts.
Routine BubbleWidget::CoCollect(bool isHeard, bool isScore, ReturnPoint returnPoint) {
    Tweens::Complete(TweenId());
    co_yield CoroutineTool::waitForEndOfFrame;

    const int type = mBubbleInfo.t;
    HideMainSprite();
    if (isHeard) PlayCollectSound(type);
    if (type == BubbleType::Cloud) {
        AnimationCloudSmall();
    } else if (type == BubbleType::FruitPackItem) {
        AnimationFruitBoxEffect();
    } else {
        AnimationWaterBombPang();
        AnimationItemCrash();
    }
    // The points are only shown here: the callback below gets 0 whatever the label says.
    if (isScore) ShowPoints(mMatchScore);
    co_yield CoroutineTool::waitForEndOfFrame;
    if (returnPoint) returnPoint(*this, 0);
}

void BubbleWidget::HideMainSprite() { mBubbleSprite->GetGameObject().SetActive(false); }

}  // namespace veldrane
