/*
 * Moves a creature about the board and keeps a record of the neighbours that it turned into
 * copies. Each turn SpellCast either jumps, after a hit, or counts towards the next trade of
 * places. Landing from a trade fills mGlowList with the lit bubbles and their old colours, and any
 * move empties it again first, so the list describes the current spot only. Each lit bubble also
 * points back through mBossAIObj, and list and pointer have to be undone together.
 */
#include "boardview/creatures/FireflyAIHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSound.h"
#include "boardview/bubble/BubbleWidget.h"
#include "foundation/CoroutineTool.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/core/Random.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/CrossBoard.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

const RegisteredType<FireflyAIHandler> kFireflyAIHandlerType;

constexpr int kSound = 903;
constexpr int kEyeStep = 1;
constexpr int kGlowStep = 2;

}  // namespace

// The reference alone could name a widget that was recycled and spawned again; the ticket rules
// that out.
BubbleWidget* FireflyAIHandler::GlowColor::Live() const {
    BubbleWidget* bubble = mBubble.Get();
    return bubble && mUse.Get() == &bubble->GetGameObject() ? bubble : nullptr;
}

void FireflyAIHandler::Describe(Type<FireflyAIHandler>& type) { type.Base<EntityAIHandler>(); }

FireflyAIHandler* FireflyAIHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<FireflyAIHandler>(parent, "addons/pembas/FireflyAICreator");
}

void FireflyAIHandler::OnCreate() {
    FindParts("FIREFLY");
    mEyeSprite = K2UIPrefs::FindCallSprite(GetGameObject(), "FIREFLY/eye");
    mEyeCtrl = K2UIPrefs::FindComponent<SpriteAnimation>(GetGameObject(), "FIREFLY/eye");
    mGlowSpr = K2UIPrefs::FindCallLazySprite(GetGameObject(), "FIREFLY/Glow");
}

// An empty fallback gives 100 life and a cast every 3 turns when the table has no row.
void FireflyAIHandler::OnDataExchange() {
    TakeRow(BubbleType::Glowworm, {});
    mHitRound = 1;
    if (mEyeSprite) mEyeSprite->SetColor(kWhite);
    mGlowList.Clear();
    Restart("CoFireflyEye", CoBlink(mEyeCtrl));
}

void FireflyAIHandler::OnSetSpriteDepth(int depth) {
    if (mEyeSprite) mEyeSprite->SetDepth(depth + kEyeStep);
    if (mGlowSpr) mGlowSpr->SetDepth(depth + kGlowStep);
}

void FireflyAIHandler::SpellCast() {
    if (IsBusy()) return;
    // Reads and clears the flag in one step, so one hit gives one jump. The counter goes to 0, not
    // to the end of its period: with a period of 3 the next cast comes on the second turn after
    // the jump, not the third.
    if (std::exchange(mBeHit, false)) {
        mCastRoundCount = 0;
        return Jump();
    }
    // Turns that pass without a carrier, or with one in flight, don't count towards the cast.
    if (!mBubbleParent || mBubbleParent->GetIsFly()) return;
    // The counter advances even when there is no puzzle; that cast is then skipped and a new
    // period begins.
    if (Advance(mCastRoundCount, FOG_ROUND) && Puzzle()) StartSpell("CoFireflyWing", CoFireflyWing());
}

void FireflyAIHandler::Jump() {
    BubblePuzzle* puzzle = Puzzle();
    BubbleWidget* carrier = mBubbleParent.Get();
    if (!puzzle || !carrier || carrier->GetIsFly()) return;
    // The colours go back before the carrier leaves. A jump lights no new neighbours, so the
    // firefly holds none until its next trade lands.
    FireflyAIUnlink();
    puzzle->BossAIBubble_Wing(*carrier);
}

Routine FireflyAIHandler::CoFireflyWing() {
    if (!mAnimCtrl) co_return;
    // Cleared at the end of CoTradePlaces, which this routine must therefore always reach once the
    // flag is set.
    mIsSpellCast = true;
    co_yield CoroutineTool::waitForEndOfFrame;

    CrossBoard::BossAIBubble_LockFrame(*mAnimCtrl);
    BubbleSound::Play(kSound);
    co_yield CoTradePlaces();
}

void FireflyAIHandler::OnTradeStart() { FireflyAIUnlink(); }

void FireflyAIHandler::OnTradeLanded() { FireflyAIGlowLink(); }

void FireflyAIHandler::FireflyAIGlowLink() {
    BubblePuzzle* puzzle = Puzzle();
    // A list that still has entries blocks a second linking, which would otherwise list bubbles
    // twice.
    if (mGlowList.Count() > 0 || !mBubbleParent || !puzzle || !puzzle->grid) return;
    BubbleList neighbours;
    puzzle->grid->GetNeighborBubbles(neighbours, mBubbleParent->GetIsPoint());
    for (const Ref<BubbleWidget>& neighbour : neighbours) {
        BubbleWidget* bubble = neighbour.Get();
        if (!bubble || !bubble->GetIsNormal()) continue;
        // Read before the bubble becomes a copy, as this is the colour that FireflyAIUnlink gives
        // back: a plain neighbour of colour 2 is listed with 2 and returns to 2.
        const int color = bubble->mBubbleInfo.c;
        puzzle->grid->CreateCopyBubble(*bubble);
        bubble->AnimationCopy();
        bubble->mBossAIObj = this;
        mGlowList.Add({bubble, SpawnTicket(bubble->GetGameObject()), color});
    }
}

void FireflyAIHandler::FireflyAIUnlink() {
    BubblePuzzle* puzzle = Puzzle();
    for (int i = 0; i < mGlowList.Count(); ++i) {
        BubbleWidget* bubble = mGlowList[i].Live();
        if (!bubble) continue;
        // A bubble that is no longer a copy has been changed by something else, so it keeps what
        // it is and only loses its link.
        if (bubble->mBubbleInfo.t == BubbleType::Copy && puzzle && puzzle->grid) {
            puzzle->grid->CreateVaryBubble(*bubble, mGlowList[i].color);
            bubble->AnimationBurningSmall();
        }
        // A link that by now names another creature is left alone.
        if (bubble->mBossAIObj == this) bubble->mBossAIObj = nullptr;
    }
    mGlowList.Clear();
}

void FireflyAIHandler::OnMatchHitted(BubbleWidget& bubble) {
    for (int i = 0; i < mGlowList.Count(); ++i) {
        if (mGlowList[i].mBubble != &bubble) continue;
        // A popped bubble leaves the list, so a later unlink won't visit it. The loop ends at
        // once, as the removal shifts the entries behind it.
        mGlowList.RemoveAt(i);
        return;
    }
}

void FireflyAIHandler::OnHitted() {
    FlashHit(kSound);
    if (!IsDead()) return;
    mCastRoundCount = 0;
    // Its copies stay copies.
    for (int i = 0; i < mGlowList.Count(); ++i) {
        // Entries whose widget has been reused are passed over, so the new use keeps its own link.
        BubbleWidget* bubble = mGlowList[i].Live();
        if (bubble && bubble->mBossAIObj == this) bubble->mBossAIObj = nullptr;
    }
    mGlowList.Clear();
}

}  // namespace veldrane
