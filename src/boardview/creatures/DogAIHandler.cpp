/*
 * Runs the dog's turns, in which it jumps or drools on a normal bubble to change its colour.
 * SpellCast chooses the action as the cat's does, with a hit first, then the spell, then the
 * periodic jump. The spell is a routine that picks a colour and a target, flies a pooled drool
 * shape there and recolours the bubble, checking after the waits that both still exist.
 */
#include "boardview/creatures/DogAIHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSound.h"
#include "boardview/bubble/BubbleWidget.h"
#include "foundation/CoroutineTool.h"
#include "platform/core/Random.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/CrossBoard.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<DogAIHandler> kDogAIHandlerType;

constexpr int kJumpSound = 801;
constexpr int kHitSound = 853;
constexpr int kDroolSound = 811;
constexpr int kSpellFramesPerSecond = 6;
constexpr int kCandidateRows = -2;
constexpr float kDroolDrop = 20;
constexpr float kFlightSeconds = 0.3f;
constexpr float kSwellDelay = 0.1f;
constexpr float kSwellSeconds = 0.12f;
constexpr float kSwellScale = 2;
constexpr float kDryingSeconds = 0.2f;

}  // namespace

void DogAIHandler::Describe(Type<DogAIHandler>& type) { type.Base<EntityAIHandler>(); }

DogAIHandler* DogAIHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<DogAIHandler>(parent, "addons/pembas/DogAICreator");
}

GameObject* DogAIHandler::CreateDrool(GameObject* parent) {
    return PrefabPoolExtensions::SpawnGameObject(parent, "addons/pembas/DroolShape");
}

void DogAIHandler::OnCreate() { FindParts("DOG"); }

void DogAIHandler::OnDataExchange() {
    JUMP_ROUND = Period(TakeRow(BubbleType::Dog, {.jumpRound = 5}).jumpRound);
    mJumpRoundCount = JUMP_ROUND - 1;
    mHitRound = 1;
}

void DogAIHandler::SpellCast() {
    if (IsBusy()) return;
    if (std::exchange(mBeHit, false)) {
        mJumpRoundCount = JUMP_ROUND - 1;
        return Jump(kJumpSound);
    }
    // The jump counter moves only on turns without a spell.
    if (Advance(mCastRoundCount, FOG_ROUND)) {
        Cast();
    } else if (Advance(mJumpRoundCount, JUMP_ROUND)) {
        Jump(kJumpSound);
    }
}

void DogAIHandler::Cast() { StartSpell("CoDogAnimation", CoDogAnimation()); }

Routine DogAIHandler::CoDogAnimation() {
    if (!mAnimCtrl) co_return;
    // Set for the length of the spell, so each way out below this line has to clear it again.
    mIsSpellCast = true;
    co_yield CoroutineTool::waitForEndOfFrame;

    CrossBoard::BossAIBubble_PlayAnimation(*mAnimCtrl, "spell-", false, kSpellFramesPerSecond);
    co_yield CoroutineTool::waitForSeconds_0_3;
    BubbleSound::Play(kDroolSound);
    BubblePuzzle* puzzle = Puzzle();
    BubbleList candidates;
    int color = 0;
    if (puzzle && puzzle->grid) {
        ColorList colors;
        puzzle->BossAIBubble_GetRemainColor(colors);
        // One colour is drawn from those remaining and serves twice, in the search for candidates
        // and in the recolouring. It stays 0 if none remain.
        if (colors.Count() > 0) color = colors[Random::Range(0, colors.Count())];
        puzzle->grid->GetRemainNormalBubbles(candidates, kCandidateRows, color, true);
    }
    if (candidates.Count() == 0) {
        mIsSpellCast = false;
        co_return;
    }

    const ChosenBubble target(*candidates[Random::Range(0, candidates.Count())]);
    PoolLoan drool(mBubbleParent ? CreateDrool(mBubbleParent->mEffectBoard.Get()) : nullptr);
    if (!drool.Get()) {
        // Without a drool shape the spell still takes its time, but no bubble changes.
        co_yield CoroutineTool::waitForSeconds_0_6;
        mIsSpellCast = false;
        co_return;
    }
    Transform& place = drool.Get()->GetTransform();
    place.SetPosition(GetTransform().Position());
    // Starts 20 local units below the dog's position, which was set in world space just before.
    place.SetLocalPosition(place.LocalPosition() - Vec3(0, kDroolDrop, 0));
    // A pooled shape may come back as the last spell left it, at double size and faded out, so
    // scale and alpha are reset and old tweens killed before it flies.
    place.SetLocalScale(Vec3(1));
    Ref<Panel> panel = drool.Get()->GetComponent<Panel>();
    if (panel) panel->SetAlpha(1);
    const std::string id = TwxExtension::IdOf(*drool.Get());
    Tweens::Kill(id);
    co_yield CoroutineTool::waitForSeconds_0_12;

    if (const BubbleWidget* bubble = target.Get(); bubble && drool.Get()) {
        // The flight lasts 0.3 seconds and the swelling runs from 0.1 to 0.22, so both end within
        // the 0.42 seconds waited below.
        Tweens::NewSequence()
            .SetId(id)
            .Append(Tweens::Move(place, bubble->GetTransform().Position(), kFlightSeconds))
            .Insert(kSwellDelay, Tweens::Scale(place, Vec3(kSwellScale), kSwellSeconds));
    }
    co_yield CoroutineTool::waitForSeconds_0_42;

    if (panel && drool.Get()) {
        panel->SetAlpha(1);
        TwxExtension::DOFade(*panel, 0, kDryingSeconds);
    }
    // The target is asked for again, as it may have gone during the flight; then the drool just
    // dries up.
    if (BubbleWidget* bubble = target.Get()) {
        Puzzle()->grid->CreateVaryBubble(*bubble, color);
        bubble->AnimationWaterBombPang();
    }
    // As long as the fade, so the shape is not given back while still visible.
    co_yield CoroutineTool::waitForSeconds_0_2;
    drool.GiveBack();
    co_yield CoroutineTool::waitForSeconds_0_6;
    mIsSpellCast = false;
}

void DogAIHandler::OnHitted() {
    FlashHit(kHitSound);
    // The cat clears only its jump count when it dies; the dog clears the spell count too.
    if (IsDead()) mCastRoundCount = mJumpRoundCount = 0;
}

}  // namespace veldrane
