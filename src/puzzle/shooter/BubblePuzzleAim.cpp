// From the finger to the aim, and from its lift to the shot.
#include "boardview/bubble/BubbleWidget.h"
#include "foundation/FPMath.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/Panel.h"
#include "puzzle/BubblePuzzle.h"
#include "ui/animation/AnimateUpDown.h"
#include "ui/animation/FingerChangeShine.h"
#include "ui/animation/TwxExtension.h"

#include <utility>

namespace veldrane {
namespace {

// The lowest part of the drawing area belongs to the shooter: a finger there does not aim.
constexpr float kShooterBand = 180;
// Limits of the aim, counted from the right-hand horizontal. They keep a shot from running level
// or downward.
constexpr float kLowestDegrees = 10;
constexpr float kHighestDegrees = 170;
// A finger slips as it lifts. An aim younger than this is taken back, and a swing wider than this cancels the shot.
constexpr float kLiftSeconds = 0.15f;
constexpr float kMaxSwingDegrees = 30;
constexpr float kFastForward = 2;

constexpr float kBobSeconds = 1.2f;
constexpr float kBobPauseSeconds = 0.2f;
constexpr Vec3 kBobOffset{0, 4, 0};

constexpr float kUnscrolledTolerance = 0.1f;
constexpr float kFadedHudAlpha = 0.12f;
constexpr float kHudFadeInSeconds = 0.8f;
constexpr float kHudFadeOutSeconds = 0.3f;

// Both vectors must have length 1. Rounding can push their dot product just past 1, where acos
// gives NaN, hence the clamp.
float DegreesBetween(const Vec3& a, const Vec3& b) {
    return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)) * kDegreesPerRadian;
}

}  // namespace

void BubblePuzzle::OnUpdate() {
    if (changeShine) changeShine->SetTurning(mNextShooter && mNextShooter->GetGameObject().ActiveSelf());
    // A shot that has arrived ends its turn, whatever became of the board meanwhile.
    if (mShooterState == ShooterState::Park) return Park();
    // With no shots left, while the queue is still changing or once the level is cleared, neither
    // aiming nor fast-forward goes on.
    if (remainCount == 0 || mBallChangeState != BallChangeState::None || IsClear(false)) return;

    switch (mShooterState) {
        case ShooterState::Stay:
            if (!mShooter) break;
            // Counts how long the aim has held still. OnFingerUp passes the sum to ReleaseAim,
            // which judges by it whether the last change was a slip.
            if (NearlyEqual(mShooterDirection, prevShooterDirection)) mTouchTime += Time::Delta();
            MouseTouch();
            break;
        case ShooterState::Move:
            // ReleaseAim only sets Move, and the shot leaves on a later update. If the last touch
            // position lay outside the aiming area, the shot is dropped and the shooter goes back
            // to Stay.
            if (mShooter && mTouchCtrl.mIsTouchArea) return Shoot();
            mShooterState = mShooter ? ShooterState::Stay : ShooterState::None;
            break;
        case ShooterState::None:
            // While a shot is under way, holding the aiming finger down speeds up the game, and
            // lifting it ends that.
            if (GetIsGamePending() && mTouchCtrl.GetIsMouseButtonDown(AimTouch::kAimingFinger)) return MoveFast();
            EndFastForward();
            break;
        case ShooterState::Wait:
        case ShooterState::Park: break;
    }
}

void BubblePuzzle::MoveFast() {
    if (mTouchCtrl.mIsTouchArea) Time::SetScale(kFastForward);
}

void BubblePuzzle::EndFastForward() {
    // Only a raised scale is reset, so a slowed or stopped clock is left alone.
    if (Time::Scale() > 1) Time::SetScale(1);
}

void BubblePuzzle::ConstraitTouchBoard() {
    const RectInt& area = grid->mDrawArea;
    minX = area.x;
    maxX = area.XMax();
    maxY = area.YMax();
    const Rect touch{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.width),
                     static_cast<float>(area.height)};
    // A press is accepted in the whole area but aims only above the shooter's band. An area from y
    // 0 with height 1000 gives an aiming area from 180 with height 820.
    mTouchCtrl.mTouchArea = touch;
    mTouchCtrl.mTouchBoard = {touch.x, touch.y + kShooterBand, touch.width, touch.height - kShooterBand};
}

Vec3 BubblePuzzle::ScreenPointToWorld(Vec2 screenPoint) const {
    const Camera* camera = mCam ? mCam.Get() : Camera::ForLayer(GetGameObject().Layer());
    if (!camera) Fail("no camera draws the puzzle");
    // Depth is dropped, so that aim angles are measured in the plane of the board.
    return {Vec2(camera->ScreenToWorldPoint({screenPoint, 0})), 0};
}

Vec3 BubblePuzzle::ScreenPointToLocal(Vec2 screenPoint) const {
    const Transform& sticker = grid->TopSticker->GetTransform();
    // Takes the sticker's own shift out again. If it has moved down by 200, the inverse transform
    // gives a y that is 200 too high, and the bracket is 200.
    const Vec3 local = sticker.InverseTransformPoint(ScreenPointToWorld(screenPoint));
    // The touch rectangles stay where they are on screen when the sticker moves.
    return {local.x, local.y - (grid->mDrawParentOrigPosition.y - sticker.LocalPosition().y), 0};
}

void BubblePuzzle::OnFingerDown() {
    // AimTouch stores the finger before it calls this, so SetShine already sees it as down.
    SetShine();
    AnimateTitleBoardFade(false);
    mTouchTime = 0;
    AnimateUpDown::Stop(*kShooterUpDown);
}

void BubblePuzzle::OnFingerUp() {
    // The time is moved, not copied: ReleaseAim reads it after the lift, while the running count
    // starts again from zero.
    mLiftTouchTime = std::exchange(mTouchTime, 0.0f);
    // The bob has to start from the rest position, wherever the last one was stopped.
    kShooterUpDown->GetTransform().SetLocalPosition(Vec3(0));
    AnimateUpDown::Create(*kShooterUpDown, kBobSeconds, kBobPauseSeconds, kBobOffset);
    AnimateTitleBoardFade(true);
    SetShine();
}

void BubblePuzzle::SetShine() {
    if (!changeShine) return;
    // A finger other than the aiming one meets neither condition, and the shine stays as it was.
    if (mTouchCtrl.GetIsMouseButtonUp()) changeShine->StartAnimation();
    if (mTouchCtrl.GetIsMouseButtonDown(AimTouch::kAimingFinger)) changeShine->StopAnimation();
}

// The HUD gives way while the player aims at a board that reaches up behind it.
void BubblePuzzle::AnimateTitleBoardFade(bool isFadeIn) {
    // How far the board has moved from its original offset; below the tolerance it counts as
    // unscrolled.
    const float scroll = glm::distance(grid->TopSticker->GetTransform().LocalPosition(), grid->mDrawOrigOffset);
    const bool isInTheWay = scroll >= kUnscrolledTolerance && GetIsGameStart();
    for (const Ref<GameObject>& block : {kComboControl, kGoldBoard, kGainStarBoard}) {
        Panel* panel = block ? block->GetComponent<Panel>() : nullptr;
        if (!panel) continue;
        if (isInTheWay) {
            TwxExtension::DOFade(*panel, isFadeIn ? 1 : kFadedHudAlpha,
                                 isFadeIn ? kHudFadeInSeconds : kHudFadeOutSeconds);
        } else {
            // A fade may still be running from when the board was scrolled. It is stopped first,
            // or it would go on changing the alpha set here.
            Tweens::Kill(*panel);
            panel->SetAlpha(1);
        }
    }
}

void BubblePuzzle::MouseTouch() {
    // A loaded booster is aimed and fired in place of the current bubble.
    BubbleWidget& shooter = mItemShooter ? *mItemShooter : *mShooter;
    if (mTouchCtrl.GetIsMouseButtonUp()) {
        // The visible guide is the record of an aim in progress. Without it, a frame with no
        // finger down would fire again and again.
        const bool isAimShown = !mLeadDirections.empty() && mLeadDirections.front()->ActiveSelf();
        if (isAimShown) ReleaseAim(shooter);
    } else if (mTouchCtrl.GetIsMouseButtonDown(AimTouch::kAimingFinger)) {
        // Hiding the guide is also how the player calls off a shot: a lift out here finds no aim
        // to release.
        if (!mTouchCtrl.mIsTouchArea) return HideGuide();
        SetShooterDirection(ScreenPointToWorld(mTouchCtrl.mLastPos), kCurrentPosition->GetTransform().Position());
        DirectionMove(shooter);
    }
}

void BubblePuzzle::ReleaseAim(const BubbleWidget& shooter) {
    HideGuide();
    // Say the aim changed 0.1 s before the lift. A swing of 12 degrees is put back to the earlier
    // aim and fired, one of 40 degrees returns without a shot. After 0.2 s of holding still the
    // current aim is fired as it is.
    if (!NearlyEqual(prev2ShooterDirection, Vec3(0)) && mLiftTouchTime < kLiftSeconds) {
        if (DegreesBetween(mShooterDirection, prev2ShooterDirection) > kMaxSwingDegrees) return;
        mShooterDirection = prev2ShooterDirection;
    }
    // Comes after the aim is settled, since the direction may just have been put back.
    if (shooter.GetIsNormal()) SetParkingPosition();
    mShooterState = ShooterState::Move;
}

void BubblePuzzle::ForgetAim() {
    // Zero stands for no earlier aim, and ReleaseAim then takes nothing back.
    prevShooterDirection = Vec3(0);
    prev2ShooterDirection = Vec3(0);
}

void BubblePuzzle::SetShooterDirection(const Vec3& touchPoint, const Vec3& startPoint) {
    float degrees = std::atan2(touchPoint.y - startPoint.y, touchPoint.x - startPoint.x) * kDegreesPerRadian;
    // The absolute value lets a finger slightly below the horizontal still aim: 5 and -5 both
    // become 10, and 175 and -175 both become 170.
    if (std::abs(degrees) < kLowestDegrees) degrees = kLowestDegrees;
    if (std::abs(degrees) > kHighestDegrees) degrees = kHighestDegrees;
    // Steeper downward angles such as -90 leave the last direction in place. Written this way
    // round, the test also turns away NaN.
    if (!(degrees >= 0)) return;
    mShooterDirection = {FPMath::Cos(degrees), FPMath::Sin(degrees), 0};
    BossAIBubble_EyeFromShoot();
}

}  // namespace veldrane
