/*
 * Chooses one action a turn: a jump if it was hit, else a web if the spell count stands right,
 * else a jump when the jump count is up. The two counts run separately, and the webs on the board
 * hold back the first.
 */
#include "boardview/creatures/SpiderAIHandler.h"

#include "boardview/ViewTools.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/CrossBoard.h"

namespace veldrane {
namespace {

const RegisteredType<SpiderAIHandler> kSpiderAIHandlerType;

constexpr int kJumpSound = 801;
constexpr int kHitSound = 857;
constexpr int kWebSound = 812;
constexpr int kWebDepth = 6;
constexpr float kWebStartScale = 0.52f;
// With this many webs on screen it spins no more.
constexpr int kMostWebs = 3;

}  // namespace

void SpiderAIHandler::Describe(Type<SpiderAIHandler>& type) { type.Base<EntityAIHandler>(); }

SpiderAIHandler* SpiderAIHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<SpiderAIHandler>(parent, "addons/pembas/SpiderAICreator");
}

void SpiderAIHandler::OnCreate() { FindParts("SPIDER"); }

void SpiderAIHandler::OnDataExchange() {
    JUMP_ROUND = Period(TakeRow(BubbleType::Spider, {.jumpRound = 5}).jumpRound);
    mJumpRoundCount = JUMP_ROUND - 1;
    mHitRound = 1;
}

void SpiderAIHandler::SpellCast() {
    if (IsBusy()) return;
    if (std::exchange(mBeHit, false)) {
        mJumpRoundCount = 0;
        return Jump(kJumpSound);
    }
    // Stays 0 without a puzzle or a grid, which counts as room for more webs.
    int webs = 0;
    if (const BubblePuzzle* puzzle = Puzzle(); puzzle && puzzle->grid) {
        BubbleList covers;
        puzzle->grid->GetCovers(covers, BubbleType::Rope, true);
        webs = covers.Count();
    }
    if (webs < kMostWebs) {
        Advance(mCastRoundCount, FOG_ROUND);
    } else {
        // Starting over means that after a web goes, the spider has to count up again before it
        // spins.
        mCastRoundCount = 0;
    }
    // Advance's result is not used for the spell; the count itself is compared. With FOG_ROUND at
    // 3 it casts when the count is 2. The jump count stands still on that turn.
    if (mCastRoundCount == FOG_ROUND - 1) {
        Cast();
    } else if (Advance(mJumpRoundCount, JUMP_ROUND)) {
        Jump(kJumpSound);
    }
}

void SpiderAIHandler::Cast() {
    StartSpell("CoSpiderAnimation", CoThrowCover(kWebSound, BubbleType::Rope, kWebDepth, kWebStartScale));
}

void SpiderAIHandler::OnHitted() {
    FlashHit(kHitSound);
    if (IsDead()) mCastRoundCount = mJumpRoundCount = 0;
}

}  // namespace veldrane
