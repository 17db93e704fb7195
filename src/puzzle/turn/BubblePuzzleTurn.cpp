// The routine that steps the turn machine, the scroll at a turn's end, the fail and the continue.
#include "boardview/bubble/BubbleWidget.h"
#include "foundation/CoroutineTool.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/Panel.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/PuzzleSound.h"
#include "services/AudioSourceMgr.h"

namespace veldrane {
namespace {

constexpr float kGateKeeperPauseSeconds = 0.32f;
constexpr float kRowsPerSecond = 15;
// A scroll of over a second creeps at its end, so play goes on this much earlier.
constexpr float kLongScrollSeconds = 1;
constexpr float kCreepSeconds = 0.38f;

}  // namespace

// Init also forgets the loose bubbles, so the new round begins with none from before.
void BubblePuzzle::GameGoMatch() {
    HideGuide();
    mMatchPump.Init();
    RestartPumps();
}

// Both routines are stopped before they start again; two copies of CoPump would step the machine
// twice in a frame.
void BubblePuzzle::RestartPumps() {
    mCurrentPump = &mIdlePump;
    StopRoutine("CoPump");
    StopRoutine("CoRotaryWheelPump");
    StartRoutine("CoPump", CoPump());
    StartRoutine("CoRotaryWheelPump", CoRotaryWheelPump());
}

Routine BubblePuzzle::CoPump() {
    while (mIsGameState != GAME_STATE::OVER) {
        co_yield kNextFrame;
        // One step a frame, and in PLAY alone: in PENDING or FINAL the current pump is kept but
        // not stepped.
        if (mIsGameState == GAME_STATE::PLAY) mCurrentPump = &mCurrentPump->Next();
    }
}

// In a level with gate keepers they alone decide. Without them the colour bubbles must be gone,
// and a spinner level is never clear by this test. Passing true also sets the clear pump's pause
// when the level is clear, so a caller that merely asks passes false.
bool BubblePuzzle::IsClear(bool isClearPump) {
    const bool hasGateKeepers = mCurrentLevel.rubberDuckCount > 0;
    const bool isClear =
        hasGateKeepers ? !grid->IsRemainGateKeeper() : !mCurrentLevel.isSpinner && !grid->IsRemainColorBubble();
    if (isClear && isClearPump) mClearPump.SetWaitTime(hasGateKeepers, hasGateKeepers ? kGateKeeperPauseSeconds : 0);
    return isClear;
}

// A scroll cut short here does not go on to call its own onArrival.
void BubblePuzzle::BoardPosition(bool isStart, std::function<void()> onArrival) {
    StopRoutine(mBoardCoroutine);
    mBoardCoroutine = StartRoutine(CoBoardPosition(isStart, std::move(onArrival)));
}

void BubblePuzzle::SetBoardPanelClipping(Clipping clipping) {
    Panel* panel = grid->GetScrollPanel();
    if (panel && panel->GetClipping() != clipping) panel->SetClipping(clipping);
}

// A board that fits hangs from the top of the area; a taller one is raised until its lowest row shows. Gives the
// board's position for that.
Vec3 BubblePuzzle::PrepareScroll() {
    const int lowest = grid->GetHighY();
    const bool isTall = grid->GetBoardAreaY() < lowest;
    grid->TopSticker->GetTransform().SetLocalPosition(isTall ? grid->mDrawParentOrigPosition : grid->mDrawOrigOffset);
    SetBoardPanelClipping(isTall ? Clipping::Soft : Clipping::Constrain);

    const float rows = BubblesFooter::coordinate.SizeY() * static_cast<float>(lowest);
    const float top = isTall ? static_cast<float>(grid->mDrawFirstY) + rows : static_cast<float>(maxY);
    const int y = CeilToInt(top - BubblesFooter::PixelSizeF * 0.5f);
    // Rounds down to an even number: 71 gives 70, and -3 gives -4.
    return {0, y - (y & 1), 0};
}

Routine BubblePuzzle::CoBoardPosition(bool isStart, std::function<void()> onArrival) {
    if (isStart) mShooterState = ShooterState::None;
    const float rowHeight = BubblesFooter::coordinate.SizeY();
    const Ref board = grid->GetTransform();
    Tweens::Kill(board);
    const Vec3 target = PrepareScroll();
    if (isStart) board->SetLocalPosition({0, -rowHeight * static_cast<float>(grid->GetGridAreaY()), 0});
    // The row height cancels out, so 30 rows take 2 seconds at any zoom. A row height of 0 gives
    // no wait instead of a division by zero.
    const float duration =
        rowHeight > 0 ? glm::distance(board->LocalPosition(), target) / (rowHeight * kRowsPerSecond) : 0;
    Tweens::LocalMove(*board, target, duration).SetEase(Ease::OutSine);
    // A scroll of 2 seconds is waited on for 1.62 seconds, while the tween runs on to its end.
    co_yield CoroutineTool::GetWaitForSeconds(duration > kLongScrollSeconds ? duration - kCreepSeconds : duration);

    Time::SetScale(1);
    ChangeFlowParticles(true);
    // If a level is loaded or stopped inside OnPuzzleReady, the serial has gone up and the rest of
    // this routine must not touch the new level.
    const int level = mLevelSerial;
    if (isStart) OnPuzzleReady();
    if (level != mLevelSerial) co_return;
    mIsStart = false;
    if (onArrival) onArrival();
    OnItemReset();
    if (!isStart) co_return;

    do {
        co_yield kNextFrame;
    } while (mIsGameState != GAME_STATE::PLAY);
    EndFastForward();
    // The start of the scroll set None; the shooter is given back once play has begun.
    mShooterState = ShooterState::Stay;
    BossAIBubble_CheckRound(true);
}

void BubblePuzzle::ExecuteFail() {
    HideGuide();
    if (remainCount > 0) return;
    FWDebugUtil::Log("Game Over !!!");
    AudioSourceMgr::StopMusic(GameGlobal::BGMHandle);
    BubbleSound::Play(PuzzleSound::kFail);
    // OVER ends CoPump, so a continue has to start it again.
    mIsGameState = GAME_STATE::OVER;
    Run("CoExecuteFail", CoExecuteFail());
}

Routine BubblePuzzle::CoExecuteFail() {
    co_yield CoroutineTool::waitForEndOfFrame;
    OnPuzzleFail();
}

// PLAY comes first, since CoPump ends when it finds OVER. The restart also puts the machine back
// to idle.
void BubblePuzzle::ContinueGame() {
    mIsGameState = GAME_STATE::PLAY;
    RestartPumps();
}

void BubblePuzzle::AddMove(int addMoveCount) {
    if (mShooterState != ShooterState::Stay) return;
    const int old = remainCount;
    // Added as double, where the sum of two ints cannot overflow. A negative count takes moves
    // away, down to 0: 3 and -5 give 0.
    remainCount = std::max(TruncateTo(static_cast<double>(old) + addMoveCount), 0);
    OnRemainCount(remainCount);
    OnMoveLeft(remainCount);

    ColorList colors;
    grid->GetRemainColor(colors, mCalculateColorLineCount);
    // Going from 0 to 1 makes the shooter's bubble, from 1 to 3 the next one, and from 0 to 5
    // both.
    if (old == 0 && remainCount > 0) CreateShooter(true, colors, true);
    if (old < 2 && remainCount > 1) CreateNextShooter(true, colors, false);
    if (mShooter) mShooter->GetGameObject().SetActive(remainCount > 0);
    if (mNextShooter) mNextShooter->GetGameObject().SetActive(remainCount > 1);
}

}  // namespace veldrane
