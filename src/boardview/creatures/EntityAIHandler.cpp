/*
 * Carries a board creature from spawn to death; the kinds supply the differences through virtual
 * hooks. Reset loads the life and counters through OnDataExchange, Hitted lowers the life and
 * starts the death routine at zero, and that routine ends by recycling the carrier bubble. Spells
 * are named coroutines that set mIsSpellCast while they run, which makes IsBusy true. Since they
 * wait between steps, and bubbles are pooled, they check after a wait that a widget is still the
 * same use before they touch it.
 */
#include "boardview/creatures/EntityAIHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSound.h"
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/decorations/SpikePinkHandler.h"
#include "boardview/effects/BurningHandler.h"
#include "config/records/MBRecords.h"
#include "foundation/CoroutineTool.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/controls/Slider.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/CrossBoard.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<EntityAIHandler> kEntityAIHandlerType;

constexpr int kNoCarrierType = 3000;
constexpr int kLifeBarDepthStep = 3;
constexpr int kBurnSound = 802;
// The push of a blast: its strength in cells, and the squash as factors of the size.
constexpr float kPushStrength = 1.2f;
constexpr float kSquash = 0.6f;
constexpr float kStretch = 1.2f;
constexpr float kSquashSeconds = 0.1f;
constexpr float kStretchSeconds = 0.12f;
constexpr float kSettleSeconds = 0.2f;

// A spell's frames, and how far below the creature its missiles start.
constexpr int kSpellFramesPerSecond = 6;
constexpr float kThrowDrop = 20;
constexpr float kThrowSeconds = 0.3f;
constexpr float kThrowGrowSeconds = 0.2f;
// Two rows above the lowest one out of view still count as on screen.
constexpr int kCandidateRows = -2;
// A bubble in flight draws over those it passes.
constexpr int kRaisedDepth = 10;

}  // namespace

ChosenBubble::ChosenBubble(BubbleWidget& bubble) : mBubble(bubble), mTicket(bubble.GetGameObject()) {}

// Two tests are needed: the ticket tells whether the pooled widget is still the use that was
// chosen, and the grid whether that use is still on the board. Call it again after each wait, as
// an earlier result may no longer hold.
BubbleWidget* ChosenBubble::Get() const {
    const BubblePuzzle* puzzle = CrossBoard::PC();
    BubbleWidget* bubble = mBubble.Get();
    if (!bubble || mTicket.Get() != &bubble->GetGameObject() || !puzzle || !puzzle->grid) return nullptr;
    return puzzle->grid->Holds(*bubble) ? bubble : nullptr;
}

void EntityAIHandler::Describe(Type<EntityAIHandler>& type) { type.Base<Behaviour>(); }

// The counter starts at the last value of its period, so a full period passes before the first
// cast: with a castRound of 3 it starts at 2, and the turns give 0, 1 and then 2, which casts. The
// row is returned for kinds that also need the jump round or the cover count.
EntityAIHandler::Row EntityAIHandler::TakeRow(int kindType, Row fallback) {
    Row row = fallback;
    if (const auto* record = mb_data_monster_list::Find(kindType)) {
        row = {record->health, record->CastRound, record->JumpRound, record->CoverCount};
    }
    HEALTH = static_cast<float>(row.health);
    mLifeValue = row.health;
    // Period keeps this at 1 or more, which the modulo in Advance relies on.
    FOG_ROUND = Period(row.castRound);
    mCastRoundCount = FOG_ROUND - 1;
    return row;
}

// The position of the counter decides how long the first wait is. With a period of 3, a counter
// set to 0 comes true on the second advance, and one set to 2 on the third. With a period of 1
// every advance is true.
bool EntityAIHandler::Advance(int& counter, int period) {
    counter = (counter + 1) % period;
    return counter == period - 1;
}

void EntityAIHandler::Jump(int sound) {
    BubblePuzzle* puzzle = Puzzle();
    BubbleWidget* carrier = mBubbleParent.Get();
    // Tested before the sound, so that a jump that can't happen stays silent.
    if (!puzzle || !carrier || carrier->GetIsFly()) return;
    BubbleSound::Play(sound);
    puzzle->BossAIBubble_Wing(*carrier);
}

Routine EntityAIHandler::CoThrowCover(int sound, int coverType, int coverDepth, float startScale) {
    // Leaves before the busy flag is set; every later exit has to clear it, or the creature would
    // let all its turns pass.
    if (!mAnimCtrl) co_return;
    BubbleList candidates;
    mIsSpellCast = true;
    co_yield CoroutineTool::waitForEndOfFrame;

    CrossBoard::BossAIBubble_PlayAnimation(*mAnimCtrl, "spell-", false, kSpellFramesPerSecond);
    co_yield CoroutineTool::waitForSeconds_0_2;
    BubbleSound::Play(sound);
    BubblePuzzle* puzzle = Puzzle();
    // The candidates are gathered after the wait, so that they match the board at the moment of
    // the throw.
    if (puzzle && puzzle->grid) puzzle->grid->GetRemainCoverableBubbles(candidates, kCandidateRows, true);
    BubbleWidget* cover = nullptr;
    // A filled list means that the puzzle and its grid were there, and nothing has waited since,
    // so they are not tested again below.
    if (candidates.Count() > 0 && mBubbleParent) {
        const BlockPoint cell = candidates[Random::Range(0, candidates.Count())]->GetIsPoint();
        cover = puzzle->grid->CreateFogCover(cell, coverType, coverDepth);
    }
    // With no cover to throw, the spell still lasts its 0.8 seconds before the creature is free
    // again.
    if (!cover) {
        co_yield CoroutineTool::waitForSeconds_0_8;
        mIsSpellCast = false;
        co_return;
    }

    // The ticket and the id are taken before the wait, while the cover is known to be this use.
    const SpawnTicket ticket(cover->GetGameObject());
    const std::string id = cover->GameObjectUniqueIDStr();
    Transform& place = cover->GetTransform();
    // The cover already belongs to its target cell; only its picture is moved back, to 20 below
    // the carrier, to fly from there.
    place.SetLocalPosition(mBubbleParent->GetTransform().LocalPosition() - Vec3(0, kThrowDrop, 0));
    place.SetLocalScale({startScale, startScale, 1});
    co_yield CoroutineTool::waitForSeconds_0_12;

    // A level load may have taken the cover back meanwhile.
    if (ticket) {
        Tweens::Kill(id);
        Tweens::NewSequence()
            .SetId(id)
            .Append(Tweens::LocalMove(place, BubblesFooter::CellPosition(cover->GetIsPoint()), kThrowSeconds))
            .Insert(0, Tweens::Scale(place, Vec3(1), kThrowGrowSeconds));
    }
    co_yield CoroutineTool::waitForSeconds_0_8;
    mIsSpellCast = false;
}

// The creature is tested once a round, after both waits, so the loop can outlast a switch-off by
// up to one round. A missing eye only skips the animation.
Routine EntityAIHandler::CoBlink(Ref<SpriteAnimation> eye) {
    constexpr int kBlinkFramesPerSecond = 8;
    while (GetGameObject().ActiveInHierarchy()) {
        co_yield PickForLook(SpikePinkHandler::ArrayYieldWait);
        if (eye) CrossBoard::BossAIBubble_PlayAnimation(*eye, "eye-", false, kBlinkFramesPerSecond);
        co_yield CoroutineTool::waitForSeconds_0_6;
    }
}

// On an inactive creature the routine is dropped and not kept for later.
void EntityAIHandler::Restart(std::string_view name, Routine routine) {
    if (GetGameObject().ActiveInHierarchy()) StartSpell(name, std::move(routine));
}

void EntityAIHandler::FlashHit(int sound) {
    if (mSprite) TwxExtension::DOHittedColor(*mSprite, kHitRed);
    BubbleSound::Play(sound);
}

bool EntityAIHandler::IsBlast(const BubbleWidget* carrier) {
    return carrier &&
           (carrier->mBubbleState == BubbleState::BombMatch || carrier->mBubbleState == BubbleState::RocketMatch);
}

// With a rest scale of 1 the size goes to 0.6, then 1.2, then back to 1, in 0.42 seconds
// altogether. Without a puzzle or a carrier there is neither push nor squash.
void EntityAIHandler::PushAndSquash(Transform& place, const std::string& tweenId) {
    BubblePuzzle* puzzle = Puzzle();
    if (!puzzle || !mBubbleParent) return;
    puzzle->BossAIBubble_Expo(*mBubbleParent, kPushStrength);
    // Completing first leaves it at its own size, which the squash starts from.
    Tweens::Complete(tweenId);
    Tweens::Kill(place);
    // Read only after the running tween was completed; a size caught halfway would become the new
    // rest size and the creature would drift with each blast.
    const Vec3 rest = place.LocalScale();
    Tweens::NewSequence()
        .SetId(tweenId)
        .Append(Tweens::Scale(place, rest * kSquash, kSquashSeconds))
        .Append(Tweens::Scale(place, rest * kStretch, kStretchSeconds))
        .Append(Tweens::Scale(place, rest, kSettleSeconds));
}

// The caller sets mIsSpellCast before it yields to this routine, which clears it on both ways out.
Routine EntityAIHandler::CoTradePlaces() {
    BubbleList candidates;
    BubblePuzzle* puzzle = Puzzle();
    if (puzzle && puzzle->grid) puzzle->grid->GetRemainReplacementBubbles(candidates, kCandidateRows, true);
    BubbleWidget* carrier = mBubbleParent.Get();
    if (candidates.Count() == 0 || !carrier || !puzzle) {
        mIsSpellCast = false;
        co_return;
    }

    BubbleWidget& picked = *candidates[Random::Range(0, candidates.Count())];
    const ChosenBubble candidate(picked);
    const ChosenBubble self(*carrier);
    // Kept from before the flight: an offset of 2 becomes 12 in the air and is put back to 2 on
    // landing.
    const int depthOffset = picked.mDepthOffset;
    OnTradeStart();
    picked.SetDepthOffset(depthOffset + kRaisedDepth);
    picked.ParentHasChanged();
    picked.mBubbleState = carrier->mBubbleState = BubbleState::Fly;
    puzzle->BossAIBubble_Replacement(*carrier, picked);
    co_yield CoroutineTool::waitForSeconds_0_6;

    // Either may have burst or gone back to the pool while they flew.
    for (const ChosenBubble* moved : {&self, &candidate}) {
        if (BubbleWidget* bubble = moved->Get()) {
            bubble->SetReStayPosition();
            bubble->ParentHasChanged();
        }
    }
    if (BubbleWidget* bubble = candidate.Get()) bubble->SetDepthOffset(depthOffset);
    if (BubblePuzzle* now = Puzzle()) now->SetRotaryUnlinkBubbles();
    if (self.Get()) OnTradeLanded();
    mIsSpellCast = false;
}

// A routine that is stopped midway never reaches its last lines, such as the one that clears
// mIsSpellCast, so a spell should be started only when IsBusy is false.
void EntityAIHandler::StartSpell(std::string_view name, Routine routine) {
    StopRoutine(name);
    StartRoutine(name, CoroutineTool::BoostCoroutine(std::string(name), std::move(routine)));
}

BubblePuzzle* EntityAIHandler::Puzzle() const { return CrossBoard::PC(); }

void EntityAIHandler::FindParts(std::string_view bodyName) {
    mSprite = K2UIPrefs::FindCallSprite(GetGameObject(), bodyName);
    mAnimCtrl = K2UIPrefs::FindComponent<SpriteAnimation>(GetGameObject(), bodyName);
    mLifeBar = K2UIPrefs::FindComponent<ProgressBar>(GetGameObject(), "LifeBar");
    // Read once, before any shake has moved the body; Reset puts the body back here.
    if (mSprite) mRelOffset = mSprite->GetTransform().LocalPosition();
    if (mAnimCtrl) CrossBoard::BossAIBubble_LockFrame(*mAnimCtrl);
}

int EntityAIHandler::GetIsBubbleType() const { return mBubbleParent ? mBubbleParent->mBubbleInfo.t : kNoCarrierType; }

void EntityAIHandler::SetSpriteDepth(int depth) {
    if (mSprite) {
        mSprite->SetDepth(depth);
        mSprite->SetColor(kWhite);
    }
    // The bar sits above the body, and its fill above its background: for a depth of 20 they get
    // 23 and 24.
    if (mLifeBar && mLifeBar->background) mLifeBar->background->SetDepth(depth + kLifeBarDepthStep);
    if (mLifeBar && mLifeBar->foreground) mLifeBar->foreground->SetDepth(depth + kLifeBarDepthStep + 1);
    OnSetSpriteDepth(depth);
}

void EntityAIHandler::SetNeighborPark(bool b) {
    mIsNeighborPark = b;
    const BubblePuzzle* puzzle = CrossBoard::PC();
    // When the shot is out of reach, or there is no puzzle, the carrier's hit bubble is cleared,
    // so none is left from an earlier turn.
    if (mBubbleParent) mBubbleParent->mHitBubble = b && puzzle ? puzzle->moveShooter : nullptr;
}

// The kind's values come first, because ShowLife divides by the HEALTH that they set. The tweens
// are killed before colour, position and rotation are restored, or they would go on changing them.
void EntityAIHandler::Reset() {
    OnDataExchange();
    mIsNeighborPark = mIsSpellCast = mBeHit = false;
    if (mSprite) {
        // A creature that was recycled while it died is still shaking and fading.
        TwxExtension::TwxKill(mSprite->GetGameObject());
        Tweens::Kill(mSprite);
        mSprite->SetColor(kWhite);
        mSprite->GetTransform().SetLocalPosition(mRelOffset);
        mSprite->GetTransform().SetLocalRotation(RotationAboutZ(0));
    }
    // Hitted hides the bar on death, so a reused creature needs it switched on again.
    if (mLifeBar) mLifeBar->GetGameObject().SetActive(true);
    ShowLife();
    if (mAnimCtrl) CrossBoard::BossAIBubble_LockFrame(*mAnimCtrl);
}

void EntityAIHandler::ShowLife() {
    // A life of 70 out of 100 shows as 0.7; a HEALTH of zero shows an empty bar and avoids the
    // division.
    if (mLifeBar) mLifeBar->SetValue(HEALTH > 0 ? static_cast<float>(mLifeValue) / HEALTH : 0);
}

// A kind that refuses the hit loses no life and gets no OnHitted call, but the death test below
// runs either way.
void EntityAIHandler::Hitted(int value) {
    if (WasAttacked()) {
        mBeHit = true;
        // Subtracted as doubles, so a very large hit can't overflow, and held at zero: 10 life
        // less 25 gives 0.
        mLifeValue = TruncateTo(std::max(0.0, static_cast<double>(mLifeValue) - value));
        ShowLife();
        // Called after the life was lowered, so that a kind can ask IsDead in its OnHitted.
        OnHitted();
    }
    if (!IsDead()) return;
    mCastRoundCount = 0;
    if (mLifeBar) mLifeBar->GetGameObject().SetActive(false);
    if (!GetGameObject().ActiveInHierarchy()) return;
    StopRoutine("CoDead");
    StartRoutine("CoDead", CoDead());
}

// With a carrier this takes about 1.04 seconds, in waits of 0.2, 0.42 and 0.42; without one it is
// a single second.
Routine EntityAIHandler::CoDead() {
    if (mSprite) {
        TwxExtension::DOShakePunch(mSprite->GetGameObject());
        mSprite->SetColor(kHitRed);
    }
    if (mBubbleParent) {
        OnDeadEffect();
        co_yield CoroutineTool::waitForSeconds_0_2;
        mBubbleParent->AnimationBloodFillPang();
        co_yield CoroutineTool::waitForSeconds_0_42;
        BurnAway();
        co_yield CoroutineTool::waitForSeconds_0_42;
    } else {
        co_yield CoroutineTool::waitForSeconds_1;
    }
    if (mSprite) TwxExtension::TwxKill(mSprite->GetGameObject());
    OnDead();
    // Comes last, because the creature is a child of the carrier and goes back to the pool with
    // it.
    if (mBubbleParent) PrefabPoolExtensions::GreenRecycle(mBubbleParent->GetGameObject());
}

void EntityAIHandler::BurnAway() {
    BubbleSound::Play(kBurnSound);
    if (BurningBigHandler* fire = BurningBigHandler::CreateBurningCat(nullptr)) {
        fire->GetTransform().SetPosition(mBubbleParent->GetTransform().Position());
        fire->Play();
    }
    // The fade takes 0.3 seconds and so ends within the 0.42 that CoDead waits after this call.
    if (mSprite) TwxExtension::DOFade(*mSprite, 0, 0.3f);
}

}  // namespace veldrane
