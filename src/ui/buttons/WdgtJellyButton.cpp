/*
 * Turns touches, hovering and the state of the collider into one JellyState, and passes each
 * change on to the animator as a trigger. Input goes through React, which drops it while the
 * button is not interactable, and then through DoStateTransition, which drops repeats.
 * SetInteractable and the start and end of the component's life skip that first check. OnInit has
 * to run before the animator or the rest scale is used, so the paths that may come before OnStart
 * call it themselves.
 */
#include "ui/buttons/WdgtJellyButton.h"

#include "platform/render/Collider.h"
#include "platform/widgets/ScaleTween.h"
#include "platform/widgets/controls/EventCamera.h"
#include "ui/buttons/AnimatorTriggers.h"

namespace veldrane {
namespace {

const RegisteredType<WdgtJellyButton> kWdgtJellyButtonType;

// In the order of JellyState.
constexpr std::string_view kStateTriggers[] = {"Normal", "Highlighted", "Pressed", "Disabled"};

}  // namespace

void WdgtJellyButton::Describe(Type<WdgtJellyButton>& type) { type.Base<Behaviour>(); }

void WdgtJellyButton::OnInit() {
    if (std::exchange(mStarted, true)) return;
    mAnimator = GetGameObject().GetComponentInChildren<Animator>();
    // Taken once, before the button has reacted to anything, as the size that OnDisable goes back
    // to.
    mScale = GetTransform().LocalScale();
}

// Looked up again once the cached one is gone, or while there was none.
HitBox* WdgtJellyButton::CachedCollider() const {
    if (!mCachedCollider) {
        if (auto* box = GetComponent<BoxCollider>()) {
            mCachedCollider = box;
        } else if (auto* flat = GetComponent<BoxCollider2D>()) {
            mCachedCollider = flat;
        }
    }
    return mCachedCollider.Get();
}

bool WdgtJellyButton::interactable() const {
    if (!IsEnabled()) return false;
    const HitBox* collider = CachedCollider();
    return collider && collider->IsEnabled();
}

void WdgtJellyButton::SetInteractable(bool interactable) {
    if (HitBox* collider = CachedCollider()) {
        collider->SetEnabled(interactable);
    } else {
        SetEnabled(interactable);
    }
    OnInit();
    // Not through React, which would refuse the change to Disabled now that the collider is off.
    DoStateTransition(interactable ? JellyState::Normal : JellyState::Disabled);
}

void WdgtJellyButton::React(JellyState state) {
    if (!interactable()) return;
    OnInit();
    DoStateTransition(state);
}

void WdgtJellyButton::OnPress(bool isPressed) {
    const UiTouch* touch = EventCamera::CurrentTouch();
    if (!touch) return;
    if (isPressed) return React(JellyState::Pressed);

    // A finger that has lifted hovers over nothing.
    const GameObject* self = &GetGameObject();
    const ControlScheme scheme = EventCamera::Scheme();
    const bool stillPointed =
        scheme == ControlScheme::Controller || (scheme == ControlScheme::Mouse && EventCamera::HoveredObject() == self);
    OnHover(touch->current == self && stillPointed);
}

void WdgtJellyButton::DoStateTransition(JellyState state) {
    // A state that is refused here is not stored either, so the same request still works once the
    // object is active.
    if (!GetGameObject().ActiveInHierarchy() || state == mState) return;
    mState = state;
    const auto index = static_cast<size_t>(state);
    if (index < std::size(kStateTriggers)) TriggerAnimation(kStateTriggers[index]);
}

void WdgtJellyButton::TriggerAnimation(std::string_view triggername) {
    if (!mAnimator || !mAnimator->IsActiveAndEnabled() || triggername.empty()) return;
    SwitchTrigger(*mAnimator, kStateTriggers, triggername);
}

void WdgtJellyButton::OnEnable() {
    // Before the first start there is no earlier state to correct. A touch that is already on the
    // button is still handled below.
    if (mStarted) OnHover(EventCamera::IsHighlighted(GetGameObject()));
    const UiTouch* touch = EventCamera::CurrentTouch();
    if (!touch) return;
    if (touch->pressed == &GetGameObject()) {
        OnPress(true);
    } else if (touch->current == &GetGameObject()) {
        OnHover(true);
    }
}

void WdgtJellyButton::OnStart() {
    OnInit();
    // A button that starts with its collider off has to be told here, since React ignores its
    // input.
    if (!interactable()) DoStateTransition(JellyState::Disabled);
}

void WdgtJellyButton::OnDisable() {
    if (!mStarted || mState == JellyState::Normal) return;
    DoStateTransition(JellyState::Normal);
    if (auto* tween = GetComponent<ScaleTween>()) {
        // A scale tween that stops halfway would leave the button at a passing size.
        tween->SetValue(mScale);
        tween->SetEnabled(false);
    }
}

}  // namespace veldrane
