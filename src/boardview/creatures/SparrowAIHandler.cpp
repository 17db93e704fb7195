#include "boardview/creatures/SparrowAIHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSound.h"
#include "boardview/bubble/BubbleWidget.h"
#include "foundation/base/CoroutineTool.h"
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
constexpr int kCandidateRows = -2;
// The bubble that is carried flies over the others.
constexpr int kRaisedDepth = 10;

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
    if (std::exchange(mBeHit, false)) {
        mCastRoundCount = 0;
        return Jump(kJumpSound);
    }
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
    co_yield CoroutineTool::waitForSeconds_0_2;
    BubbleSound::Play(kSwapSound);
    BubbleList candidates;
    if (BubblePuzzle* puzzle = Puzzle(); puzzle && puzzle->grid) {
        puzzle->grid->GetRemainReplacementBubbles(candidates, kCandidateRows, true);
    }
    BubbleWidget* carrier = mBubbleParent.Get();
    if (candidates.Count() == 0 || !carrier || !Puzzle()) {
        mIsSpellCast = false;
        co_return;
    }

    BubbleWidget& picked = *candidates[Random::Range(0, candidates.Count())];
    const ChosenBubble candidate(picked);
    const ChosenBubble self(*carrier);
    const int depthOffset = picked.mDepthOffset;
    picked.SetDepthOffset(depthOffset + kRaisedDepth);
    picked.ParentHasChanged();
    picked.mBubbleState = carrier->mBubbleState = BubbleState::Fly;
    Puzzle()->BossAIBubble_Replacement(*carrier, picked);
    co_yield CoroutineTool::waitForSeconds_0_6;

    // Either may have burst or gone back to the pool while they flew.
    for (const ChosenBubble* moved : {&self, &candidate}) {
        if (BubbleWidget* bubble = moved->Get()) {
            bubble->SetReStayPosition();
            bubble->ParentHasChanged();
        }
    }
    if (BubbleWidget* bubble = candidate.Get()) bubble->SetDepthOffset(depthOffset);
    if (BubblePuzzle* puzzle = Puzzle()) puzzle->SetRotaryUnlinkBubbles();
    mIsSpellCast = false;
}

void SparrowAIHandler::OnHitted() { FlashHit(kHitSound); }

}  // namespace veldrane
