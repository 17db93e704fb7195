// The controller's side of the tutorial: it announces a step, the scripts start it on their overlay, and the player's
// tap completes it.
#include "boardview/bubble/BubbleWidget.h"
#include "foundation/FWDebugUtil.h"
#include "luahost/frames/K2UI2DParent.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/PuzzleSound.h"
#include "puzzle/level/BubbleGlobal.h"
#include "puzzle/tutorial/FingerTutorial.h"

namespace veldrane {
namespace {

using TutorialData::kBoosterStep;
using TutorialData::kOpeningStep;

// What "VELDRANE_PUZZLE_READY" tells the scripts.
constexpr int kReadyAtOnce = 700;
constexpr int kReadyAfterTutorial = 100;
constexpr int kShotsBetweenReminders = 4;

}  // namespace

// A step found in the table is only announced here; the scripts then open it on their overlay. The
// board is reported ready at once when there is no such step. After an opening step that report
// comes from CoStartTutorialCompleteCallback instead, so the scripts get it after the tap. A
// booster step that exists plays no ready sound, because the board is already in play.
void BubblePuzzle::ShowTutorial(int step) {
    const bool hasStep = TutorialData::GetTutorial(BubbleGlobal::LevelIndex, step) != nullptr;
    if (!hasStep || step == kOpeningStep) BubbleSound::Play(PuzzleSound::kReady);
    if (hasStep) {
        K2UI2DParent::CallOnEvent("VELDRANE_INIT_TUTORIAL", step);
    } else {
        K2UI2DParent::CallOnEvent("VELDRANE_PUZZLE_READY", kReadyAtOnce);
    }
}

// Gives the first free booster in the order of mBoosters, or null. The pointer leads into
// mBoosters and is no copy.
const BubblePuzzle::Booster* BubblePuzzle::FindFreeBooster() const {
    const auto found = std::ranges::find_if(mBoosters, &Booster::IsFree);
    return found == mBoosters.end() ? nullptr : &*found;
}

void BubblePuzzle::CheckItemTutorial() {
    if (!FindFreeBooster() || commonShootCount != 0) return;
    // Leaving 0 here keeps a second call from announcing the step again.
    commonShootCount = -1;
    ShowTutorial(kBoosterStep);
}

void BubblePuzzle::ShowItemPopupTutorial() {
    if (FindFreeBooster() && commonShootCount > kShotsBetweenReminders && mTouchCtrl.GetIsMouseButtonUp()) {
        commonShootCount = -1;
    }
}

void BubblePuzzle::StartTuto(FingerTutorial* fingerTutor, int step) {
    // A routine that still waits for an earlier step is stopped first, so that two of them never
    // fill the same overlay.
    CloseTutorial();
    mTutorialCoroutine = StartRoutine(CoStartTutorial(fingerTutor, step));
}

// The member is emptied before the routine is stopped, so no stale handle stays behind. The
// overlay calls this too whenever it closes.
void BubblePuzzle::CloseTutorial() { StopRoutine(std::exchange(mTutorialCoroutine, {})); }

// The routine outlives the call that started it, so it holds the overlay as a Ref and tests it
// only after the wait.
Routine BubblePuzzle::CoStartTutorial(Ref<FingerTutorial> fingerTutor, int step) {
    while (mShooterState == ShooterState::Wait) co_yield kNextFrame;
    const TutorialData::Tutorial* tutorial = TutorialData::GetTutorial(BubbleGlobal::LevelIndex, step);
    if (!tutorial || !fingerTutor) co_return;

    // Both fields must be set before SetData, which reads mTutorial to lay out the step. The
    // shooter's state comes back through the callback when the overlay closes.
    fingerTutor->mTutorial = *tutorial;
    fingerTutor->mShooterState = mShooterState;
    // The overlay is the scripts', and may outlive the level.
    fingerTutor->SetData(GetTutorialTargets(*tutorial),
                         [self = Ref(this), level = mLevelSerial](const auto&... result) {
                             // The serial is compared as well, because the same puzzle object may
                             // be alive with another level on it.
                             if (self && self->mLevelSerial == level) self->CoStartTutorialCompleteCallback(result...);
                         });
}

// The first target places the finger and the second the circle, so an object named twice gets
// both. An arrow type that is not listed gives no targets.
std::vector<Ref<GameObject>> BubblePuzzle::GetTutorialTargets(const TutorialData::Tutorial& tutorial) const {
    const std::string_view arrow = tutorial.arrowType;
    if (arrow == "guide" || arrow == "shooter") return {kCurrentPosition};
    if (arrow == "guide2") return {kLeftPosition};
    if (arrow == "switch") return {kBallChangePosition, kBallChangePosition};
    if (arrow == "bomb") return {kBombItemPosition, kBombItemPosition};
    if (arrow == "rainbow") return {kRainbowItemPosition, kRainbowItemPosition};
    if (arrow == "rocket") return {kRocketItemPosition, kRocketItemPosition};
    std::vector<Ref<GameObject>> targets;
    if (arrow == "point") GetGridPointsGameObject(targets, tutorial.points);
    return targets;
}

void BubblePuzzle::CoStartTutorialCompleteCallback(const TutorialData::Tutorial& tutorial, int step,
                                                   ShooterState prevShooterState) {
    // An unexpected state is only logged; it is still restored below.
    if (prevShooterState != ShooterState::Stay && prevShooterState != ShooterState::None) {
        FWDebugUtil::LogError("error, {0}", EnumOf<ShooterState>().Text(static_cast<int64_t>(prevShooterState)));
    }
    ExternalSetShooterState(prevShooterState == ShooterState::None ? ShooterState::Stay : prevShooterState);

    if (const Booster* booster = FindFreeBooster(); booster && step == kBoosterStep) LoadBooster(booster->type, true);
    // Only the opening step holds back the ready report, so other steps end here.
    if (step != kOpeningStep) return;
    if (tutorial.arrowType == "guide" || tutorial.arrowType == "guide2") ForgetAim();
    if (tutorial.arrowType == "switch") BallChange(true);
    K2UI2DParent::CallOnEvent("VELDRANE_PUZZLE_READY", kReadyAfterTutorial);
}

// FingerTutorial::OnUpdate calls this every frame with the finger's place, so the aim runs from
// the shooter towards the moving finger.
void BubblePuzzle::TutorialGuide(const Vec3& position) {
    if (!mShooter) return;
    SetShooterDirection(position, kCurrentPosition->GetTransform().Position());
    DirectionMove(*mShooter);
}

}  // namespace veldrane
