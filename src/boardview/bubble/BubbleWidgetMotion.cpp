// The routines in which a bubble falls, flies, grows or shrinks.
#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSound.h"
#include "boardview/bubble/BubbleSprite.h"
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/creatures/EntityAIHandler.h"
#include "boardview/decorations/WingBalloonHandler.h"
#include "boardview/effects/MatchAnimationHandler.h"
#include "foundation/CoroutineTool.h"
#include "platform/core/Time.h"
#include "platform/render/animation/Animator.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/BubblesFooter.h"
#include "puzzle/board/CrossBoard.h"
#include "puzzle/level/BubbleScore.h"

namespace veldrane {
namespace {

constexpr float kMaxHopDegrees = 24;
// Shares of the screen's half width.
constexpr float kHopInwardsBeyond = 0.72f;
constexpr float kBonusSpread = 0.78f;

constexpr int kSpecialLandingSound = 692;
constexpr int kBonusPoints = 500;
constexpr int kBoosterBonusPoints = 2500;

constexpr float kFlightSeconds = 0.6f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kMorphSeconds = 0.12f;
constexpr float kTinyScale = 0.1f;

// Tests the ticket before each step, so once the bubble's use has ended the inner routine is not
// resumed and is dropped where it waits. Whatever follows that wait, the callback included, then
// never runs.
Routine StepWhile(SpawnTicket use, Routine steps) {
    while (use && steps.Step()) co_yield std::move(steps.Current());
}

bool IsLevelInPlay() {
    const BubblePuzzle* puzzle = CrossBoard::PC();
    return puzzle && puzzle->GetIsGameStart();
}

}  // namespace

// The ticket is taken when this is called, not at the first step, so it stands for the use the
// bubble is in now. A routine that is stepped only after that use has ended does nothing.
Routine BubbleWidget::WhileInUse(Routine steps) { return StepWhile(SpawnTicket(GetGameObject()), std::move(steps)); }

// Finishes the tweens that carry the bubble's id, then kills whatever else still moves the
// transform, such as the path in CoFlyAlong, which is given no id.
void BubbleWidget::EndMoves() {
    Tweens::Complete(TweenId());
    Tweens::Kill(GetTransform());
}

// ---- The fall ----

Routine BubbleWidget::CoAnimationDrop(float offsetTime, float animationTime, Vec3 position1, Vec3 position2,
                                      ReturnPoint returnPoint) {
    // Only the height of position2 counts; the sideways drift comes from the random hop in
    // InitParabola.
    return CoFall(SpawnTicket(GetGameObject()), offsetTime, animationTime, position1, position2.y,
                  std::move(returnPoint));
}

// Every part of every fall runs one, so it checks its use itself after each wait, as a routine under WhileInUse would
// be checked, rather than run as a second routine inside that one.
Routine BubbleWidget::CoFall(SpawnTicket use, float offsetTime, float fallTime, Vec3 start, float landingY,
                             ReturnPoint returnPoint) {
    if (!use) co_return;
    EndMoves();
    GetTransform().SetLocalPosition(start);
    co_yield CoroutineTool::GetWaitForSeconds(offsetTime);
    if (!use) co_return;

    // The pull and the landing height must be set before InitParabola, which switches on the
    // ticking that reads both.
    mDropFall = DropGravity;
    mDropPostion2 = landingY;
    InitParabola(DropSpeed0);
    // With no score, or outside play, the fall shows no label and reports 0. A two-colour bubble
    // drops the score it carried for the fusion score.
    if (mDropScore <= 0 || !IsLevelInPlay()) {
        mDropScore = 0;
    } else if (BubbleKinds::IsTwoColorBubble(mBubbleInfo)) {
        mDropScore = BubbleScore::dropScore(BubbleType::Fusion);
    }
    // This wait, not the landing, sets the moment of the burst: OnUpdate only stops the motion. A
    // fallTime shorter than the real fall bursts the bubble in the air.
    co_yield CoroutineTool::GetWaitForSeconds(fallTime);
    if (!use) co_return;

    if (!IsOneOf<BubbleType::Normal, BubbleType::LargeBalloon>(mBubbleInfo.t)) BubbleSound::Play(kSpecialLandingSound);
    InitDropObjAI();
    InitAnimator();
    InitBubbleEtc();
    AnimationDropSmall();
    co_yield CoroutineTool::waitForSeconds_0_2;
    if (!use) co_return;

    ShowPoints(mDropScore);
    co_yield CoroutineTool::waitForEndOfFrame;
    if (!use) co_return;
    if (returnPoint) returnPoint(*this, mDropScore);
}

// Throws the bubble up at Speed, tilted by up to 24 degrees either way; large grid balloons and
// boxing bubbles go straight up. Sine and cosine keep the direction at length 1, so a tilt of 24
// degrees gives about (0.41, 0.91) and the speed is unchanged.
void BubbleWidget::InitParabola(float Speed) {
    Vec3 direction(0, 1, 0);
    if (!BubbleKinds::IsLargeGridBalloon(mBubbleInfo) && !BubbleKinds::IsBoxingBubble(mBubbleInfo.t)) {
        const float radians = LookRandom().Range(-kMaxHopDegrees, kMaxHopDegrees) * kRadiansPerDegree;
        direction = {std::sin(radians), std::cos(radians), 0};
        const float x = GetTransform().Position().x;
        // Near a side edge the hop is turned towards the middle. With a half width of 1, a bubble
        // at x = 0.8 and a drift of 0.3 gets -0.3, and one at x = -0.8 keeps 0.3.
        if (std::abs(x) > kHopInwardsBeyond * BubblesFooter::PixWideRatio) direction.x = std::copysign(direction.x, -x);
    }
    mVelocity = direction * Speed;
    SetFalling(true);
}

// Time to hop up, come back to the start and fall S pixels further. For a gravity of 10, a launch
// speed of 3 and an S worth 2 units, the landing speed is sqrt(40 + 9) = 7, so the result is 0.4 +
// 0.6 = 1 second. It reckons with a straight hop; a tilted one has less upward speed and lands a
// little sooner.
float BubbleWidget::GetDropTime(float S) {
    const float pixelsPerUnit = std::max(1.0f, BubblesFooter::Pix2ScrHeight);
    const float landingSpeed = std::sqrt(2 * DropGravity * S / pixelsPerUnit + DropSpeed0 * DropSpeed0);
    const float hopTime = 2 * DropSpeed0 / DropGravity;
    return (landingSpeed - DropSpeed0) / DropGravity + hopTime;
}

// The flag and the ticking change together, so a bubble that is not falling asks for no updates.
void BubbleWidget::SetFalling(bool falling) {
    mParabolaAppear = falling;
    SetTicking(falling);
}

// Moves by the present velocity first and slows it afterwards, flattening z to 0 on the way. It
// also stops the fall when the puzzle has gone.
void BubbleWidget::OnUpdate() {
    if (!mParabolaAppear || !CrossBoard::PC()) return SetFalling(false);
    const float seconds = Time::UnscaledDelta();
    Transform& transform = GetTransform();
    transform.SetPosition(Vec3(Vec2(transform.Position() + seconds * mVelocity), 0));
    mVelocity.y -= seconds * mDropFall;
    // The move is made in world space but the landing height is local, like the start position in
    // CoFall. The bubble is not set back to that height, so it may rest up to one frame's travel
    // below it.
    if (transform.LocalPosition().y <= mDropPostion2) SetFalling(false);
}

// Lets go of the creature before telling it anything, so a second call finds none. Only a glowworm
// hears of the fall as a hit.
void BubbleWidget::InitDropObjAI() {
    EntityAIHandler* holder = std::exchange(mBossAIObj, nullptr).Get();
    if (holder && holder->GetIsBubbleType() == BubbleType::Glowworm) holder->OnMatchHitted(*this);
}

// ---- Flights ----

Routine BubbleWidget::CoClearAnimation(int efxSoundIndex, int /*clearIndex*/, ReturnPoint returnPoint) {
    return WhileInUse(CoBonusFlight(efxSoundIndex, std::move(returnPoint)));
}

Routine BubbleWidget::CoBonusFlight(int soundId, ReturnPoint returnPoint) {
    EndMoves();
    Transform& transform = GetTransform();
    const float spread = kBonusSpread * BubblesFooter::PixWideRatio;
    // The target lies within 78% of the half width to either side and between 0.2 and 0.6 in
    // height, and keeps the bubble's depth.
    const Vec3 target{LookRandom().Range(-spread, spread), LookRandom().Range(0.2f, 0.6f), transform.Position().z};
    // Growth starts together with the move and is over halfway, at 0.3 of 0.6 seconds. The id lets
    // a later Complete or EndMoves finish both.
    Tweens::NewSequence()
        .SetId(TweenId())
        .Append(Tweens::Move(transform, target, kFlightSeconds))
        .Join(Tweens::Scale(transform, Vec3(GetIsShootScale()), kGrowSeconds));
    co_yield WaitForSeconds{kFlightSeconds};

    FadeOut(*mBubbleSprite, 0.1f);
    FadeOut(*mBubbleSprite2, 0.1f);
    if (MatchAnimationHandler* burst = SpawnBurst("MatchAnimation")) burst->Play(mBubbleInfo.c);
    if (soundId > 0) BubbleSound::Play(soundId);
    co_yield CoroutineTool::waitForSeconds_0_15;

    // The bonus is a fixed sum that ignores mMatchScore and mDropScore, and the callback gets the
    // same number as the label shows.
    const int points = ShowPoints(BubbleKinds::IsChargingBubble(mBubbleInfo.t) ? kBoosterBonusPoints : kBonusPoints);
    co_yield CoroutineTool::waitForSeconds_0_42;
    if (returnPoint) returnPoint(*this, points);
}

Routine BubbleWidget::CoFly(std::vector<Vec3> path) { return WhileInUse(CoFlyAlong(std::move(path))); }

Routine BubbleWidget::CoFlyAlong(std::vector<Vec3> path) {
    EndMoves();
    SetFlapping(true);
    co_yield CoroutineTool::waitForSeconds_0_12;

    const Tween flight = Tweens::LocalPath(GetTransform(), path, kFlightSeconds);
    co_yield WaitForSeconds{kFlightSeconds};

    // Its last step may still be to come, and would undo the snap to a cell that has changed meanwhile.
    flight.Kill();
    SetReStayPosition();
    SetFlapping(false);
    if (animator) animator->Play(WingBalloonHandler::kIdleState);
    co_yield CoroutineTool::waitForEndOfFrame;
}

Routine BubbleWidget::CoAnimationMoveCreator(float delay) { return WhileInUse(CoFlap(delay)); }

// Without an animator this ends at once, so whoever waits for it gets no delay.
Routine BubbleWidget::CoFlap(float seconds) {
    if (!animator) co_return;
    SetFlapping(true);
    co_yield WaitForSeconds{seconds};
    SetFlapping(false);
}

void BubbleWidget::SetFlapping(bool flapping) {
    if (animator) animator->SetBool(WingBalloonHandler::kFlyParameter, flapping);
}

// ---- Changes of size ----

Routine BubbleWidget::CoChangeMorphBubble(float offsetTime, int color) {
    return WhileInUse(CoMorph(offsetTime, color));
}

// Shrinks the inner sprite to nothing, swaps the colour while it can't be seen and grows it again,
// 0.24 seconds in all after the offset.
Routine BubbleWidget::CoMorph(float offsetTime, int color) {
    Tweens::Complete(mBubbleInSpr->GetTransform());
    co_yield CoroutineTool::GetWaitForSeconds(offsetTime);

    Tweens::Scale(mBubbleInSpr->GetTransform(), Vec3(0), kMorphSeconds);
    co_yield WaitForSeconds{kMorphSeconds};

    // Until here the bubble still counts as its old colour, and it keeps that colour if its use
    // ends before the shrinking does.
    mBubbleInfo.c = color;
    mBubbleInSpr->SetSpriteName(BubbleSprite::NameIn(BubbleSprite::mBubbleName, color));
    Tweens::Scale(mBubbleInSpr->GetTransform(), Vec3(1), kMorphSeconds);
    co_yield WaitForSeconds{kMorphSeconds};
}

// These two call back even when the bubble is gone by then, for the shooter waits for them.

Routine BubbleWidget::CoAppearBubble(std::function<void()> callback, float FloatShooterScale) {
    Tweens::Complete(TweenId());
    GetTransform().SetLocalScale(Vec3(kTinyScale));
    GetTransform().SetLocalRotation(RotationAboutZ(0));
    Tweens::Scale(GetTransform(), Vec3(FloatShooterScale), kGrowSeconds).SetEase(Ease::OutBack).SetId(TweenId());
    // Nothing below the wait may touch the bubble, as this routine does not run under WhileInUse
    // and so nothing has checked the use.
    co_yield WaitForSeconds{kGrowSeconds};
    if (callback) callback();
}

// Stops at a tenth of full size and hides nothing; the bubble stays at that scale until something
// else sets it.
Routine BubbleWidget::CoDisappearBubble(std::function<void()> callback) {
    Tweens::Complete(TweenId());
    Tweens::Scale(GetTransform(), Vec3(kTinyScale), kGrowSeconds).SetId(TweenId());
    co_yield WaitForSeconds{kGrowSeconds};
    if (callback) callback();
}

}  // namespace veldrane
