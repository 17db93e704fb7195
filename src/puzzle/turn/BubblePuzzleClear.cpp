// The bonus time of a cleared level: what is left on the board falls, and each move left becomes a bonus bubble.
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/effects/ClearAnimationHandler.h"
#include "boardview/feedback/BubbleProgress.h"
#include "foundation/CoroutineTool.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/PuzzleSound.h"
#include "puzzle/board/BubblePool.h"
#include "ui/animation/TwxExtension.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

// What Skip gives for a move, whether or not its bubble has started; a bubble that flies gives at least as much.
constexpr int64_t kPointsPerMove = 500;
constexpr float kMascotFadeSeconds = 0.58f;

}  // namespace

void BubblePuzzle::ExecuteBonusTime() {
    HideGuide();
    mIsBonusTime = true;
    OnPuzzleClearStart([this] { StartRoutine(kClearRoutine, CoClearAnimation()); });
}

Routine BubblePuzzle::CoClearStart(std::function<void()> callback) {
    BubbleSound::Play(PuzzleSound::kClear);
    if (ClearAnimationHandler* banner = ClearAnimationHandler::Create(kEffectBoard.Get())) {
        banner->GetTransform().SetLocalPosition(grid->mDrawOrigOffset -
                                                grid->TopSticker->GetTransform().LocalPosition());
        banner->PlayHappyPop();
        co_yield CoroutineTool::waitForSeconds_1;
    }
    kRibbonControl->SetActive(true);
    co_yield CoroutineTool::waitForSeconds_0_42;
    callback();
}

Routine BubblePuzzle::CoClearAnimation() {
    BubbleList left;
    grid->GetAllDropBubbles(left);
    const float dropTime = DropAllBubbles(left);
    co_yield kNextFrame;
    co_yield CoroutineTool::GetWaitForSeconds(dropTime);
    if (left.Count() > 0) BubbleSound::Play(PuzzleSound::ForCount(left.Count()));
    co_yield left.Count() > 0 ? CoroutineTool::waitForSeconds_0_37 : CoroutineTool::waitForSeconds_0_12;

    if (remainCount == 0) {
        EndGame();
        co_return;
    }
    for (int index = 1; remainCount > 0; ++index) {
        LaunchBonusBubble(index == 1 ? PuzzleSound::ForCount(remainCount) : 0, index);
        co_yield CoroutineTool::waitForSeconds_0_12;
    }
}

// The queue's own two go first.
BubbleWidget* BubblePuzzle::TakeBonusBubble() {
    if (BubbleWidget* queued = std::exchange(mShooter ? mShooter : mNextShooter, nullptr).Get()) {
        queued->GetTransform().SetParent(&grid->drawBoard->GetTransform());
        queued->GetGameObject().SetActive(true);
        queued->ParentHasChanged();
        return queued;
    }
    const std::vector<int>& colors = mCurrentLevel.boardCondition.color;
    const int color = colors.empty() ? 0 : At(colors, Random::Range(0, static_cast<int>(colors.size())));
    BubbleWidget* bubble = BubbleWidget::Create(kEffectBoard.Get());
    if (!bubble) return nullptr;
    bubble->SetData({.c = color}, BubbleState::Stay, 0);
    bubble->GetTransform().SetLocalScale(Vec3(GetIsNextScale()));
    bubble->GetTransform().SetPosition(kNextPosition->GetTransform().Position());
    return bubble;
}

void BubblePuzzle::LaunchBonusBubble(int sound, int index) {
    const bool isLast = --remainCount == 0;
    OnClearRemainCount(remainCount);
    if (BubbleWidget* bubble = TakeBonusBubble()) {
        bubble->GetGameObject().SetName("clearbubble");
        Completion completion = isLast ? Then<&BubblePuzzle::CoClearAnimationCompleteFunc>()
                                       : Then<&BubblePuzzle::CoClearAnimation2CompleteFunc>();
        StartFlight(mClearCoroutines, *bubble, bubble->CoClearAnimation(sound, index, std::move(completion)));
    } else if (isLast) {
        EndGame();
    }
}

void BubblePuzzle::CoClearAnimation2CompleteFunc(BubbleWidget& bubble, int points) {
    ForgetFlight(mClearCoroutines, bubble);
    RecycleBubble(&bubble);
    if (mIsGameState == GAME_STATE::FINAL) Credit(points);
}

void BubblePuzzle::CoClearAnimationCompleteFunc(BubbleWidget& bubble, int points) {
    CoClearAnimation2CompleteFunc(bubble, points);
    // A script may have left the level when it heard of a star.
    if (mIsBonusTime) EndGame();
}

void BubblePuzzle::StartFlight(std::vector<Flight>& flights, BubbleWidget& bubble, Routine routine) {
    flights.push_back({routine.Handle(), bubble});
    StartRoutine(std::move(routine));
}

void BubblePuzzle::ForgetFlight(std::vector<Flight>& flights, const BubbleWidget& bubble) {
    std::erase_if(flights, [&bubble](const Flight& flight) { return flight.bubble == &bubble; });
}

// What the bonus would still have used goes as it goes at the bonus's own end: the shooter's bubbles fly off as
// bonus bubbles and what is left on the board falls away, for no points, since the level is no longer in play.
void BubblePuzzle::RemoveUnusedBonusPieces() {
    const auto remove = [](const Ref<BubbleWidget>& piece) {
        if (!piece) return;
        Tweens::Kill(piece->GameObjectUniqueIDStr());
        Tweens::Kill(piece->GetTransform());
        RecycleBubble(piece.Get());
    };
    for (Ref<BubbleWidget>* queued : {&mShooter, &mNextShooter}) remove(std::exchange(*queued, nullptr));
    BubbleList left;
    grid->GetAllDropBubbles(left);
    for (const Ref<BubbleWidget>& bubble : left) {
        grid->RemoveBossAI(*bubble);
        const LooseBubbles::Fall fall = TakeOffBoard(*bubble);
        for (const Ref<BubbleWidget>& part : {fall.cover, fall.creator, fall.bubble}) remove(part);
    }
}

void BubblePuzzle::Skip() {
    if (!mIsBonusTime) return;
    StopRoutine(kClearRoutine);
    RemoveUnusedBonusPieces();
    int64_t points = kPointsPerMove * (remainCount + std::ssize(mClearCoroutines));
    for (const Flight& fall : mDropCoroutines) points += fall.bubble ? fall.bubble->mDropScore : 0;

    for (std::vector<Flight>* flights : {&mDropCoroutines, &mClearCoroutines}) {
        for (const Flight& flight : std::exchange(*flights, {})) {
            StopRoutine(flight.routine);
            RecycleBubble(flight.bubble.Get());
        }
    }
    remainCount = 0;
    OnClearRemainCount(0);
    Credit(points);
    if (mIsBonusTime) EndGame();
}

// The bonus only adds, and each move left gives at least kPointsPerMove, so the stars are settled when the board
// clears.
int BubblePuzzle::WonStars() const {
    return BubbleProgress::StarsAt(mCurrentLevel.boardCondition.starScore,
                                   mComboScore.score + kPointsPerMove * remainCount);
}

void BubblePuzzle::EndGame() {
    mIsBonusTime = false;
    OnPuzzleClear(mComboScore);
}

Widget* BubblePuzzle::MascotWidget() const { return RECYCLE->GetComponent<WdgtLazyTexture>(); }

Routine BubblePuzzle::CoAnimationMirelFadeOut() {
    FadeOut(MascotWidget(), kMascotFadeSeconds);
    co_yield CoroutineTool::waitForSeconds_0_6;
    RECYCLE->SetActive(false);
    co_yield CoroutineTool::waitForSeconds_0_2;
    RestoreMascot();
}

void BubblePuzzle::RestoreMascot() {
    Widget* widget = MascotWidget();
    if (!widget) return;
    Tweens::Kill(*widget);
    widget->SetAlpha(1);
}

}  // namespace veldrane
