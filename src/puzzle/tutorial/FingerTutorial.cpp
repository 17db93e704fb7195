/*
 * Lays one tutorial step over the board and ends it on a tap. The puzzle first fills mTutorial and
 * mShooterState and then calls SetData, which clears what the previous step left, stores the
 * callback and starts the matching finger animation. On an aiming step OnUpdate passes the
 * finger's position to the puzzle each frame, so the guide follows the tween. CloseFingerTuto
 * undoes the display and hands the step and the saved shooter state to the callback, at most once.
 */
#include "puzzle/tutorial/FingerTutorial.h"

#include "config/MBLocalization.h"
#include "foundation/FWDebugUtil.h"
#include "luahost/frames/K2UI2DParent.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/controls/EventListener.h"
#include "puzzle/BubblePuzzle.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

// The finger's tweens share this id, so one Kill stops whichever is running.
constexpr std::string_view kFingerTweenId = "StartFingerAnimation";
// Unseen, but not so transparent that taps pass through.
constexpr float kClearAlpha = 0.008f;
constexpr float kMaskAlpha = 192 / 255.0f;
constexpr float kFingerZ = -12;

constexpr float kTapScale = 0.8f;
constexpr float kTapSeconds = 0.5f;
constexpr float kAimSweepSeconds = 6;
constexpr float kWallSweepSeconds = 4;

const RegisteredType<FingerTutorial> kFingerTutorialType;

void HidePuzzleGuide() {
    if (BubblePuzzle::main) BubblePuzzle::main->DirectionActive(false);
}

}  // namespace

void FingerTutorial::Describe(Type<FingerTutorial>& type) {
    type.Base<Behaviour>()
        .Field("FullScreen", &FingerTutorial::FullScreen)
        .Field("WindowSmall", &FingerTutorial::WindowSmall)
        .Method("CloseFingerTuto", &FingerTutorial::CloseFingerTuto);
}

void FingerTutorial::OnCreate() {
    mCircle = K2UIPrefs::GO_FindCall_X(GetGameObject(), "circleMask");
    finger = K2UIPrefs::GO_FindCall_X(GetGameObject(), "finger");
    mTutoText = K2UIPrefs::FindCallLazySprite(WindowSmall, "TUTO");
    mFullscreen = FullScreen->RequireComponent<Widget>();
    finger->SetActive(false);
    WindowSmall->SetActive(false);
    mFullscreen->SetAlpha(kClearAlpha);
    // Kept because SetData swaps the tag on aiming steps and has to put it back on the others.
    mFullScreenTag = FullScreen->Tag();
    EventListener::Get(*FullScreen).onClick = [self = Ref(this)](GameObject&) {
        if (self) self->OnClickClose();
    };
}

// The finger aims until the player does: a press that the board takes through the overlay ends the step at once, so
// that it goes on to aim and fire as any other.
void FingerTutorial::OnUpdate() {
    BubblePuzzle* puzzle = BubblePuzzle::main.Get();
    if (!mIsGuide || !puzzle) return;
    // Returns before TutorialGuide, which would otherwise aim once more after the guide was
    // hidden.
    if (mIsCloseable && puzzle->mTouchCtrl.GetIsMouseButtonDown(AimTouch::kAimingFinger)) return CloseFingerTuto();
    puzzle->TutorialGuide(finger->GetTransform().Position());
}

// The depth is dropped so that the result lies in the overlay's own plane.
Vec3 FingerTutorial::WorldPointToLocal(const Vec3& point) const {
    return {Vec2(GetTransform().InverseTransformPoint(point)), 0};
}

void FingerTutorial::SetData(std::span<const Ref<GameObject>> targets, Callback callback) {
    // Targets that the step does not have read as null, so the code below needs no size checks.
    const auto target = [targets](size_t index) { return index < targets.size() ? targets[index].Get() : nullptr; };
    HidePuzzleGuide();
    // Cleared for every step; only Sweep sets it again. Otherwise a tap step after an aiming step
    // would go on steering the shooter.
    mIsGuide = false;
    mIsCloseable = mTutorial.closeable;
    // A step that is replaced before it was closed loses its callback without a call.
    mPopupCallback = std::move(callback);
    mTutorialPosition = Vec3(0);
    // Without a target the finger stays at the overlay's origin.
    if (target(0)) mTutorialPosition = {Vec2(WorldPointToLocal(target(0)->GetTransform().Position())), kFingerZ};
    ShowText();
    ShowMask(mTutorial.mIsMask ? target(1) : nullptr);

    // A step that shows how to aim asks for a shot: the press that ends it lands on the board, through the overlay.
    const bool isAiming = mTutorial.mIsFinger && (mTutorial.arrowType == "guide" || mTutorial.arrowType == "guide2");
    FullScreen->SetTag(isAiming ? std::string(AimTouch::kAimThroughTag) : mFullScreenTag);

    if (!mTutorial.mIsFinger) return StopFinger();
    if (mTutorial.arrowType == "guide") return AnimateGuide();
    if (mTutorial.arrowType == "guide2") return AnimateGuide2();
    StartFinger();
}

void FingerTutorial::ShowText() {
    const bool isShown = mTutorial.popupType == "Small";
    WindowSmall->SetActive(isShown);
    if (!isShown) return;
    WindowSmall->GetTransform().SetLocalPosition({0, mTutorial.mPosY, 0});
    if (!mTutoText) return;
    mTutoText->SetFileUri(MBLocalization::MakeLangAssetUri(mTutorial.message));
    mTutoText->MakePixelPerfect();
}

void FingerTutorial::ShowMask(const GameObject* target) {
    // Without a target the screen stays nearly clear. With one it darkens to 192/255, about 75
    // percent, even if the circle is missing.
    mFullscreen->SetAlpha(target ? kMaskAlpha : kClearAlpha);
    if (!mCircle) return;
    mCircle->SetActive(target != nullptr);
    if (!target) return;
    mCircle->GetTransform().SetLocalPosition(WorldPointToLocal(target->GetTransform().Position()));
    FWDebugUtil::Log("Tutorial Use mask");
}

Transform& FingerTutorial::ShowFinger(const Vec3& position) {
    // A tween left running would keep writing the position or scale that is set below. The scale
    // goes back to 1 because a tap animation may have been stopped halfway, at 0.9 for instance.
    Tweens::Kill(kFingerTweenId);
    finger->SetActive(true);
    Transform& transform = finger->GetTransform();
    transform.SetLocalPosition(position);
    transform.SetLocalScale(Vec3(1));
    return transform;
}

void FingerTutorial::StartFinger() {
    // Shrinks to 0.8 in half a second and grows back in the next, so one tap takes a second.
    Tweens::Scale(ShowFinger(mTutorialPosition), Vec3(kTapScale), kTapSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(kLoopForever, LoopKind::Yoyo)
        .SetId(kFingerTweenId);
}

void FingerTutorial::StopFinger() {
    Tweens::Kill(kFingerTweenId);
    finger->SetActive(false);
}

// To and fro above the shooter.
void FingerTutorial::AnimateGuide() {
    const float cell = BubblesFooter::PixelSizeF;
    // The middle lies 10 units higher than the ends, which makes the sweep a shallow arc. The 6
    // seconds cover the way there and back.
    Sweep({-cell, 120, 0}, {0, 130, 0}, {cell, 120, 0}, kAimSweepSeconds);
}

// Down and up the wall.
void FingerTutorial::AnimateGuide2() {
    const float cell = BubblesFooter::PixelSizeF;
    Sweep({0, 2 * cell, 0}, Vec3(0), {0, -2 * cell, 0}, kWallSweepSeconds);
}

// There and back for ever. The points are offsets from the target.
void FingerTutorial::Sweep(const Vec3& from, const Vec3& middle, const Vec3& to, float seconds) {
    mIsGuide = true;
    // The path ends where it starts, so one loop joins the next without a jump.
    std::array path{from, middle, to, middle, from};
    for (Vec3& point : path) point += mTutorialPosition;
    Tweens::LocalPath(ShowFinger(path.front()), path, seconds).SetLoops(kLoopForever).SetId(kFingerTweenId);
}

void FingerTutorial::OnClickClose() {
    // Only taps are held back by a step that is not closeable; a direct call of CloseFingerTuto
    // still ends it.
    if (mIsCloseable) CloseFingerTuto();
}

void FingerTutorial::CloseFingerTuto() {
    StopFinger();
    // The guide is hidden only if this step drew it.
    if (std::exchange(mIsGuide, false)) HidePuzzleGuide();
    if (BubblePuzzle::main) BubblePuzzle::main->CloseTutorial();
    // Copies, because the scripts may start the next step from inside the callback.
    const TutorialData::Tutorial tutorial = mTutorial;
    // The member is emptied before the call. A second close then completes nothing, and a step
    // that the callback starts keeps its own callback.
    if (const Callback callback = std::exchange(mPopupCallback, nullptr))
        callback(tutorial, tutorial.step, mShooterState);
    K2UI2DParent::CallOnEvent("VELDRANE_FINGER_CLOSE");
}

}  // namespace veldrane
