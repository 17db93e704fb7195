/*
 * Steps a turn through a chain of pumps, where Next gives the pump for the following step, or
 * itself while it waits. A match leads through clouds, creation and the closing scroll to clear,
 * fail or idle. The pumps belong to PC and serve turn after turn, so Enter resets those of the
 * chain on the way in.
 */
#include "puzzle/turn/GamePump.h"

#include "platform/core/Time.h"
#include "puzzle/BubblePuzzle.h"

namespace veldrane {

// Clearing is asked first, so a last move that clears the level wins. IsClear(true) also sets the
// clear pump's pause, so that pump is returned as it is.
GamePump& GamePump::GetNext() {
    if (PC.IsClear(true)) return PC.mClearPump;
    if (PC.IsFailLevel()) return PC.mFailPump;
    return PC.mIdlePump;
}

GamePump& GamePump::Enter(GamePump& pump) {
    pump.ResetPump();
    return pump;
}

GamePump& IdlePump::Next() {
    // A wheel, or a creature's late move, can take the last target between two turns.
    const bool isBetweenTurns = PC.mShooterState == ShooterState::Stay || PC.mShooterState == ShooterState::Move;
    if (!PC.mIsStart && isBetweenTurns && PC.IsClear(true)) return PC.mClearPump;
    return *this;
}

// Runs over several steps: Match once the bubbles are stable, Drop when they are stable again,
// then the wait set by SetBossDeadTime. mIsFinished comes from Drop's callback, and until then the
// pump stays.
GamePump& MatchPump::Next() {
    if (!PC.IsAllBubbleStable()) return *this;
    if (!mIsWait) {
        mIsWait = true;
        mIsFinished = false;
        mIsDropOver = false;
        PC.Match();
        return *this;
    }
    if (!mIsDropOver) {
        mIsDropOver = true;
        PC.SetPopCombo();
        PC.Drop(mLoose, [this](float returnDropTime) { Callback(returnDropTime); });
    } else if (!mIsBossDeadOver) {
        if (mBossDeadTime > 0) {
            mBossDeadTime -= Time::Delta();
            return *this;
        }
        mIsBossDeadOver = true;
    }
    return mIsFinished ? Enter(PC.mCloudPump) : *this;
}

void MatchPump::ResetPump() {
    mIsWait = false;
    mIsDropOver = false;
    mIsFinished = false;
    SetBossDeadTime(false, 0);
}

// ResetPump leaves mLoose as it is, so a full restart has to clear it too.
void MatchPump::Init() {
    ResetPump();
    mLoose.Clear();
}

void MatchPump::SetBossDeadTime(bool isBossDeadOver, float waitTime) {
    mIsBossDeadOver = isBossDeadOver;
    mBossDeadTime = waitTime;
}

void MatchPump::Callback(float returnDropTime) {
    mIsFinished = true;
    if (returnDropTime > 0) PC.SetDropCombo(returnDropTime);
}

GamePump& CloudPump::Next() {
    if (!mIsWait) {
        mIsWait = true;
        PC.SetRemainCloudState();
        mWaitTime = PC.CloudBubble();
        return *this;
    }
    if (mWaitTime > 0) {
        mWaitTime -= Time::Delta();
        return *this;
    }
    return Enter(PC.mCreatePump);
}

void CloudPump::ResetPump() {
    mIsWait = false;
    mWaitTime = 0;
}

GamePump& CreateBubblePump::Next() {
    PC.CreateBubble(BubbleType::Bee, BubbleType::Normal);
    PC.CreateBubble(BubbleType::Ladybird, BubbleType::Leaves);
    PC.BossAIBubble_CheckRound(false);
    return Enter(PC.mEndPump);
}

GamePump& EndPump::Next() {
    if (!mIsWait) {
        mIsWait = true;
        // While the level's first scroll is still under way no second one is started, as
        // BoardPosition would stop it.
        mIsFinished = PC.mIsStart;
        if (!mIsFinished) {
            PC.ExcludeParkSetShooterState(ShooterState::None);
            PC.BoardPosition(false, [this] { Callback(); });
        }
        return *this;
    }
    // Disabling the controller stops the scroll before it has called back.
    if (!mIsFinished && !PC.mBoardCoroutine.IsRunning()) Callback();
    return mIsFinished ? GetNext() : *this;
}

void EndPump::ResetPump() {
    mIsWait = false;
    mIsFinished = false;
}

void EndPump::Callback() {
    mIsFinished = true;
    PC.ExcludeParkSetShooterState(ShooterState::Stay);
    PC.ShowItemPopupTutorial();
}

// At 0.1 seconds a frame, a pause of 0.32 holds for four steps and the fifth goes on. FINAL then
// keeps CoPump from stepping, so the bonus starts once.
GamePump& ClearStatePump::Next() {
    if (mIsWaitOver && mWaitTime >= 0) {
        mWaitTime -= Time::Delta();
        return *this;
    }
    if (PC.mIsGameState != GAME_STATE::OVER) {
        PC.mIsGameState = GAME_STATE::FINAL;
        PC.ExecuteBonusTime();
    }
    return PC.mIdlePump;
}

void ClearStatePump::SetWaitTime(bool isWait, float waitTime) {
    mIsWaitOver = isWait;
    mWaitTime = waitTime;
}

// FINAL is set before ExecuteFail, which turns it into OVER when no moves are left. The state
// tests keep a further step from failing the level again.
GamePump& FailPump::Next() {
    if (PC.mIsGameState == GAME_STATE::OVER) return PC.mIdlePump;
    if (PC.mIsGameState != GAME_STATE::FINAL) {
        PC.mIsGameState = GAME_STATE::FINAL;
        PC.ExecuteFail();
    }
    return *this;
}

}  // namespace veldrane
