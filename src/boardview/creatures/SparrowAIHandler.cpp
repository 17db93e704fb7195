/*
 * Each turn either answers a hit with a jump or counts towards the spell, which plays the wing
 * animation and then hands over to CoTradePlaces. The hit comes first and restarts the count, so a
 * turn brings at most one of the two.
 */
#include "boardview/creatures/SparrowAIHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSound.h"
#include "boardview/bubble/BubbleWidget.h"
#include "foundation/CoroutineTool.h"
#include "platform/core/Random.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/CrossBoard.h"

namespace veldrane {
namespace {

const RegisteredType<SparrowAIHandler> kSparrowAIHandlerType;

constexpr int kJumpSound = 809;
constexpr int kHitSound = 854;
constexpr int kSwapSound = 602;
constexpr int kSpellFramesPerSecond = 6;

}  // namespace

void SparrowAIHandler::Describe(Type<SparrowAIHandler>& type) { type.Base<EntityAIHandler>(); }

SparrowAIHandler* SparrowAIHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<SparrowAIHandler>(parent, "addons/pembas/SparrowAICreator");
}

void SparrowAIHandler::OnCreate() { FindParts("SPARROW"); }

void SparrowAIHandler::OnDataExchange() {
    TakeRow(BubbleType::Sparrow, {});
    mHitRound = 1;
}

void SparrowAIHandler::SpellCast() {
    if (IsBusy()) return;
    // Reading the flag clears it, so that one hit is answered once.
    if (std::exchange(mBeHit, false)) {
        mCastRoundCount = 0;
        return Jump(kJumpSound);
    }
    // Tested before the count, so that turns without a carrier, or with a flying one, bring the
    // spell no nearer.
    if (!mBubbleParent || mBubbleParent->GetIsFly()) return;
    if (Advance(mCastRoundCount, FOG_ROUND)) Cast();
}

void SparrowAIHandler::Cast() {
    if (Puzzle() && mBubbleParent) StartSpell("CoSparrowWing", CoSparrowWing());
}

Routine SparrowAIHandler::CoSparrowWing() {
    if (!mAnimCtrl) co_return;
    mIsSpellCast = true;
    co_yield CoroutineTool::waitForEndOfFrame;

    CrossBoard::BossAIBubble_PlayAnimation(*mAnimCtrl, "spell-", false, kSpellFramesPerSecond);
    // At 6 frames a second a frame lasts about 0.17 seconds, so the trade starts during the second
    // one.
    co_yield CoroutineTool::waitForSeconds_0_2;
    BubbleSound::Play(kSwapSound);
    co_yield CoTradePlaces();
}

void SparrowAIHandler::OnHitted() { FlashHit(kHitSound); }

}  // namespace veldrane
