/*
 * Plays the opening of a popup on its target and passes triggers on to the animators. The opening
 * is a single sequence under the id of the popup's own object, so showing it again replaces the
 * one that is running. Each opening starts from the recorded rest pose and not from where the last
 * one was cut off.
 */
#include "ui/buttons/WdgtPopupAnimation.h"

#include "platform/widgets/Panel.h"
#include "services/AudioSourceMgr.h"
#include "ui/animation/TwxExtension.h"
#include "ui/buttons/AnimatorTriggers.h"

namespace veldrane {
namespace {

const RegisteredType<WdgtPopupAnimation> kWdgtPopupAnimationType;

constexpr std::string_view kStateTriggers[] = {"Open", "Close"};

// Scales are factors of the rest scale.
struct WobbleStep {
    float scale;
    float seconds;
};
constexpr float kStartScale = 0.92f;
// A target with a rest scale of 2 starts at 1.84, grows to 2.16 by 0.2 s, shrinks to 1.92 by 0.3 s
// and settles at 2 by 0.4 s.
constexpr WobbleStep kWobble[] = {{1.08f, 0.2f}, {0.96f, 0.1f}, {1, 0.1f}};
constexpr float kFadeSeconds = 0.2f;

}  // namespace

void WdgtPopupAnimation::Describe(Type<WdgtPopupAnimation>& type) {
    type.Base<Behaviour>().Field("mTarget", &WdgtPopupAnimation::mTarget);
}

void WdgtPopupAnimation::OnCreate() {
    GetGameObject().GetComponentsInChildren(animatorsList);
    if (mTarget) RestPose();
}

// A script can show a popup that has never been active, and so has not been created.
const WdgtPopupAnimation::Pose& WdgtPopupAnimation::RestPose() {
    const Transform& target = mTarget->GetTransform();
    // Recorded only once, because a popup shown again in mid-wobble would otherwise keep its
    // passing scale as the rest scale.
    if (!mRestPose) mRestPose = Pose{target.LocalPosition(), target.LocalScale()};
    return *mRestPose;
}

void WdgtPopupAnimation::ShowPopup(TweenCallback callback, int efxSoundId) {
    const Pose rest = RestPose();
    const std::string id = TwxExtension::IdOf(GetGameObject());
    Tweens::Kill(id);
    Tweens::Kill(mTarget->GetTransform());
    AudioSourceMgr::PlaySound(efxSoundId);

    mTarget->SetActive(true);
    Transform& target = mTarget->GetTransform();
    target.SetLocalPosition(rest.originalPos);
    target.SetLocalScale(rest.originalScale * kStartScale);

    const Sequence opening = Tweens::NewSequence().SetId(id);
    for (const WobbleStep& step : kWobble) {
        opening.Append(Tweens::Scale(target, rest.originalScale * step.scale, step.seconds).SetEase(Ease::InSine));
    }
    if (auto* panel = target.GetComponent<Panel>()) {
        panel->SetAlpha(0);
        // Runs beside the first wobble step and ends with it, so it does not delay the callback.
        opening.Insert(0, TwxExtension::DOFade(*panel, 1, kFadeSeconds).SetEase(Ease::InSine));
    }
    opening.AppendCallback(std::move(callback));
}

void WdgtPopupAnimation::PopupAnimatorState(std::string_view triggername) {
    // OnCreate fills the list, so before that a trigger reaches nothing. Animators destroyed since
    // then are skipped.
    for (const Ref<Animator>& animator : animatorsList) {
        if (animator) SwitchTrigger(*animator, kStateTriggers, triggername);
    }
}

}  // namespace veldrane
