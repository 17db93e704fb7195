// Loading a booster into the shooter, and giving the queue back after its shot or a cancel.
#include "boardview/bubble/BubbleSprite.h"
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/feedback/ItemStateHandler.h"
#include "luahost/frames/K2UI2DParent.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/PuzzleSound.h"
#include "puzzle/board/BubblePool.h"
#include "puzzle/level/BubbleGlobal.h"
#include "puzzle/shooter/SlotMove.h"

namespace veldrane {
namespace {

// CoContinueAddItem loads no more than this, whatever count it is given.
constexpr int kMaxFreeRockets = 2;
constexpr Vec2 kAsideBend{-0.05f, -0.05f};
constexpr Vec2 kReturnBend{0, 0.025f};

void Restore(BubbleWidget& bubble, std::optional<BubbleData::Bubble>& kept) {
    // Without a kept record the bubble is left as it is.
    if (kept) bubble.SetData(*kept, BubbleState::Stay, 0);
    // Emptied so that the same record is not applied twice, and so that SetQueueAside can keep a
    // new one for the next booster.
    kept.reset();
}

}  // namespace

// Free in just the level that unlocks it. With an unlock level of 12 it is locked in 11, free in
// 12 and needs stock from 13 on.
bool BubblePuzzle::Booster::IsFree() const { return BubbleGlobal::LevelIndex == unlockLevel; }

void BubblePuzzle::InitBoosters() {
    using Global = BubbleGlobal;
    const auto button = [](const Ref<GameObject>& object) {
        return object ? object->GetComponent<ItemStateHandler>() : nullptr;
    };
    // Stock is held as a pointer to the global count, so each check reads the current number. A
    // button may be null, and SetItemActiveCallback skips it.
    mBoosters = {{
        {BubbleType::Rainbow, Global::unlockRainbowItem, 21003, &Global::RainbowItemCount,
         button(kRainbowItemPosition)},
        {BubbleType::Bomb, Global::unlockBombItem, 21001, &Global::BombItemCount, button(kBombItemPosition)},
        {BubbleType::Rocket, Global::unlockRocketItem, 21002, &Global::RocketItemCount, button(kRocketItemPosition)},
    }};
}

const BubblePuzzle::Booster* BubblePuzzle::FindBooster(int type) const {
    // A type that is no booster gives null, which RequestBooster answers with NotAllowed and
    // UseItem with false.
    const auto found = std::ranges::find(mBoosters, type, &Booster::type);
    return found == mBoosters.end() ? nullptr : &*found;
}

void BubblePuzzle::CheckUnlockItem() {
    for (Booster& booster : mBoosters) booster.isUnlocked = BubbleGlobal::LevelIndex >= booster.unlockLevel;
}

void BubblePuzzle::SetItemActiveCallback() {
    for (const Booster& booster : mBoosters) {
        if (!booster.button) continue;
        // A booster that is already loaded shows as unlocked but not active, so it can't be picked
        // twice.
        booster.button->SetData(booster.isUnlocked && !IsItemActive(booster.type), booster.isUnlocked, booster.IsFree(),
                                booster.type, *booster.stock);
    }
}

int BubblePuzzle::CurrentItemType() const { return mItemShooter ? mItemShooter->mBubbleInfo.t : 0; }

BoosterAnswer BubblePuzzle::RequestBooster(int type) {
    const Booster* booster = FindBooster(type);
    const bool canLoad = remainCount > 0 && mShooterState == ShooterState::Stay && !IsItemActive(type);
    // Tested before the stock, so a locked booster answers NotAllowed even when there is none of
    // it. NoStock is left for one that could be loaded right now.
    if (!booster || !booster->isUnlocked || !canLoad) return BoosterAnswer::NotAllowed;
    if (!booster->IsFree() && *booster->stock <= 0) return BoosterAnswer::NoStock;
    LoadBooster(type, true);
    return BoosterAnswer::Loaded;
}

void BubblePuzzle::RequestItemCancel() {
    // Only in Stay: once the aim is released the booster is on its way and can't be taken back.
    if (mItemShooter && mShooterState == ShooterState::Stay) ItemCancel();
}

void BubblePuzzle::LoadBooster(int type, bool isActiveCancel) {
    if (mShooterState == ShooterState::Stay) CreateItemShooter({.t = type}, isActiveCancel);
}

void BubblePuzzle::CreateItemShooter(const BubbleData::Bubble& initShooter, bool isActiveCancel) {
    if (mBallChangeState != BallChangeState::None) return;
    // Puts the new booster in place and recycles the one loaded before, if there was one.
    RecycleBubble(std::exchange(mItemShooter, SpawnShooter(initShooter)).Get());
    if (!mItemShooter) return;

    // Holds off aiming, a further booster and a cancel until onAppeared sets it back to None.
    mBallChangeState = BallChangeState::Change;
    mItemShooter->GetTransform().SetPosition(kCurrentPosition->GetTransform().Position());
    const auto onAppeared = [this] {
        SeatCurrent(mItemShooter.Get());
        mBallChangeState = BallChangeState::None;
    };
    Run("CoAppearBubble", mItemShooter->CoAppearBubble(onAppeared, GetIsShootScale()));
    SetQueueAside();
    BubbleSound::Play(PuzzleSound::kLoadBooster);
    ShowBoosterBar(false, isActiveCancel);
}

// The current bubble steps back into the next slot, and the next one hides. A second booster finds them so already.
void BubblePuzzle::SetQueueAside() {
    // A filled record means that the current bubble has already stepped aside for an earlier
    // booster. Its data must not be overwritten, nor the move run twice.
    if (mShooter && !mShooterBubble) {
        mShooterBubble = mShooter->mBubbleInfo;
        if (mShooter->GetGameObject().ActiveSelf()) {
            const Sequence sequence = BeginSlotMove(mShooter->GameObjectUniqueIDStr());
            SlotMove{*kCurrentPosition, *kNextPosition, kAsideBend, GetIsNextScale()}.AddTo(sequence, *mShooter);
            sequence.OnComplete([this] { SeatNext(mShooter.Get()); });
        }
    }
    if (!mNextShooter) return;
    mNextShooterBubble = mNextShooter->mBubbleInfo;
    if (!mNextShooter->GetGameObject().ActiveSelf()) return;
    Run("CoDisappearBubble", mNextShooter->CoDisappearBubble([this] {
        // The booster may be gone by the time this runs. RestoreNext has then shown the bubble
        // again, and it must stay visible.
        if (mItemShooter && mNextShooter) mNextShooter->GetGameObject().SetActive(false);
    }));
}

void BubblePuzzle::ShowBoosterBar(bool isShown, bool isActiveCancel) {
    itemCancel->SetActive(isActiveCancel);
    itemForm->SetActive(isShown);
    itemChange->SetActive(isShown);
}

bool BubblePuzzle::UseItem() {
    const Booster* booster = FindBooster(CurrentItemType());
    if (!booster) return false;
    // Tells ItemCancel that the burst recycles this booster, so that it isn't recycled a second
    // time.
    mIsItemFired = true;
    if (booster->IsFree()) {
        commonShootCount = 0;
    } else {
        // Only a booster that isn't free is reported to the scripts as used.
        K2UI2DParent::CallOnEvent("VELDRANE_USEITEM", BubbleSprite::GetItemTypeName(booster->type));
    }
    return true;
}

void BubblePuzzle::ItemCancel() {
    // While a booster is still appearing, its callback has yet to seat it, so nothing is given
    // back before that.
    if (mBallChangeState != BallChangeState::None) return;
    BubbleWidget* booster = std::exchange(mItemShooter, nullptr).Get();
    // One that was fired is recycled by its burst.
    if (!std::exchange(mIsItemFired, false)) RecycleBubble(booster);

    // The bubbles get their own data back before CheckRemainColorShooter runs, so that it works on
    // the real queue and not on what the booster left.
    RestoreCurrent();
    RestoreNext();
    ShowBoosterBar(true, false);
    CheckRemainColorShooter();
    ShowReadyEffects();
}

void BubblePuzzle::RestoreCurrent() {
    if (!mShooter) return;
    // With no shots left the bubble is hidden and still gets its data back, but it doesn't slide
    // into the shooter.
    mShooter->GetGameObject().SetActive(remainCount >= 1);
    Restore(*mShooter, mShooterBubble);
    if (remainCount < 1) return;
    const Sequence sequence = BeginSlotMove(mShooter->GameObjectUniqueIDStr());
    // The way back from the step that SetQueueAside made, from the next slot to the current one
    // and to shooting size.
    SlotMove{*kNextPosition, *kCurrentPosition, kReturnBend, GetIsShootScale(), PathKind::CatmullRom}.AddTo(sequence,
                                                                                                            *mShooter);
    sequence.OnComplete([this] { CoAppearShooterCompleteCallback(); });
}

void BubblePuzzle::RestoreNext() {
    // A next bubble is shown only if there is a shot for it after the current one; with one shot
    // left it stays hidden.
    if (!mNextShooter || remainCount < 2) return;
    mNextShooter->GetGameObject().SetActive(true);
    Restore(*mNextShooter, mNextShooterBubble);
    Run("CoAppearBubble", mNextShooter->CoAppearBubble(nullptr, GetIsNextScale()));
}

void BubblePuzzle::ContinueAddItem(int count) {
    if (count > 0) Run("CoContinueAddItem", CoContinueAddItem(count));
}

Routine BubblePuzzle::CoContinueAddItem(int count) {
    // In Wait the shooter takes no aim, and booster requests and cancels are turned down until the
    // loop is done.
    mShooterState = ShooterState::Wait;
    co_yield kNextFrame;
    // A count of 1 loads one rocket, a count of 5 loads two.
    for (int i = 0; i < std::min(count, kMaxFreeRockets); ++i) {
        PushShooter({.t = BubbleType::Rocket});
        while (mBallChangeState == BallChangeState::Change) co_yield kNextFrame;
    }
    mShooterState = ShooterState::Stay;
}

}  // namespace veldrane
