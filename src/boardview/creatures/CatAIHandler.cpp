/*
 * Runs the cat's turns: SpellCast picks at most one action, a jump after a hit, else fog, else a
 * jump when its period is up. The periods come from the level's row through OnDataExchange, and
 * the fog itself is the shared cover throw of the base class.
 */
#include "boardview/creatures/CatAIHandler.h"

#include "boardview/ViewTools.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/level/BubbleCodes.h"

namespace veldrane {
namespace {

const RegisteredType<CatAIHandler> kCatAIHandlerType;

constexpr int kJumpSound = 801;
constexpr int kHitSound = 852;
constexpr int kFogSound = 804;
constexpr int kFogDepth = 12;
constexpr float kFogStartScale = 0.56f;

}  // namespace

void CatAIHandler::Describe(Type<CatAIHandler>& type) { type.Base<EntityAIHandler>(); }

CatAIHandler* CatAIHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<CatAIHandler>(parent, "addons/pembas/CatAICreator");
}

void CatAIHandler::OnCreate() { FindParts("CAT"); }

void CatAIHandler::OnDataExchange() {
    JUMP_ROUND = Period(TakeRow(BubbleType::BlackCat, {.jumpRound = 5}).jumpRound);
    // Starts one short of the period: 4 for the default of 5.
    mJumpRoundCount = JUMP_ROUND - 1;
    mHitRound = 1;
}

void CatAIHandler::SpellCast() {
    if (IsBusy()) return;
    // Reading the hit also clears it, so one hit gives one jump, and the jump count starts over.
    if (std::exchange(mBeHit, false)) {
        mJumpRoundCount = JUMP_ROUND - 1;
        return Jump(kJumpSound);
    }
    if (Advance(mCastRoundCount, FOG_ROUND)) {
        // On a fog turn the jump counter is not advanced.
        Blow();
    } else if (Advance(mJumpRoundCount, JUMP_ROUND)) {
        Jump(kJumpSound);
    }
}

void CatAIHandler::Blow() {
    StartSpell("CoCatAnimation", CoThrowCover(kFogSound, BubbleType::WaterFog, kFogDepth, kFogStartScale));
}

void CatAIHandler::OnHitted() {
    FlashHit(kHitSound);
    if (IsDead()) mJumpRoundCount = 0;
}

}  // namespace veldrane
