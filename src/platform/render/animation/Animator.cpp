/*
 * Runs a controller's states on one object, once per late update: advance the time, take at most
 * one transition, then pose the object from the current state's clip. Bind copies the parameters
 * and notes the rest pose before the first clip is sampled, and RestorePose puts that pose back
 * whenever a state is entered. An animator with nothing left to change stops ticking, so whatever
 * could change its state, Enter and SetFloat above all, must switch ticking on again.
 */
#include "platform/render/animation/Animator.h"

#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"

namespace veldrane {
namespace {

const RegisteredType<AnimatorController> kAnimatorControllerType;
const RegisteredType<Animator> kAnimatorType;

}  // namespace

void Describe(EnumType<AnimatorParameterKind>& type) {
    using enum AnimatorParameterKind;
    type.Value("Trigger", Trigger).Value("Bool", Bool).Value("Float", Float);
}

void AnimatorParameter::Describe(Type<AnimatorParameter>& type) {
    type.Field("name", &AnimatorParameter::name)
        .Field("kind", &AnimatorParameter::kind)
        .Field("value", &AnimatorParameter::value);
}

void AnimatorState::Describe(Type<AnimatorState>& type) {
    type.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter);
}

void AnimatorTransition::Describe(Type<AnimatorTransition>& type) {
    type.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("when", &AnimatorTransition::when)
        .Field("is", &AnimatorTransition::is);
}

void AnimatorController::Describe(Type<AnimatorController>& type) {
    type.Base<Asset>()
        .Engine()
        .Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("transitions", &AnimatorController::transitions);
}

// Checks the names that states and transitions refer to, so that a misspelt one is reported on
// loading and not met while playing. An empty `from`, `when` or `speedParameter` has a meaning of
// its own and passes; `to` must name a state.
void AnimatorController::OnLoaded() {
    const auto checkState = [&](const std::string& name) {
        if (FindState(name) < 0) Fail("there is no state \"{}\"", name);
    };
    const auto checkParameter = [&](const std::string& name) {
        if (!name.empty() && std::ranges::count(parameters, name, &AnimatorParameter::name) == 0) {
            Fail("there is no parameter \"{}\"", name);
        }
    };
    for (const AnimatorState& state : states) checkParameter(state.speedParameter);
    for (const AnimatorTransition& transition : transitions) {
        if (!transition.from.empty()) checkState(transition.from);
        checkState(transition.to);
        checkParameter(transition.when);
    }
}

int AnimatorController::FindState(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &AnimatorState::name);
    return found != states.end() ? static_cast<int>(found - states.begin()) : -1;
}

void Animator::Describe(Type<Animator>& type) {
    type.Base<Behaviour>().Engine().Field("controller", &Animator::mController).Field("speed", &Animator::speed);
}

void Animator::SetController(AnimatorController* controller) {
    // Must come before the next Bind, which clears the noted values of the old controller's
    // targets.
    RestorePose();
    mController = controller;
    mBound = false;
    Enter(0, 0);
}

// Notes the pose that the clips will change, so that what one state leaves alone does not keep another's values.
void Animator::Bind() {
    // Runs once per controller, on the first update or the first use of a parameter, whichever
    // comes first. The values read here count as the rest pose, so this has to happen before any
    // clip is sampled.
    if (mBound || !mController) return;
    mBound = true;
    // The controller is shared, so each animator changes its own copy of the parameters.
    mParameters = mController->parameters;
    mRestPose.clear();
    for (const AnimatorState& state : mController->states) {
        if (!state.clip) continue;
        for (const AnimationTrack& track : state.clip->tracks) {
            if (Transform* target = GetTransform().Find(track.path)) {
                mRestPose.push_back({target, {.property = track.property}, track.Read(*target)});
            }
        }
    }
}

void Animator::RestorePose() {
    // The flag is cleared before anything is written, so a callback that gets back here does not
    // start a second restore.
    if (!std::exchange(mPosed, false)) return;
    for (size_t i = 0; i < mRestPose.size(); ++i) {
        // Writing Active can run callbacks that rebuild the list. Hence the copy, and the index
        // that is checked against the size on each round.
        const RestValue rest = mRestPose[i];
        if (rest.target) rest.track.Write(*rest.target, rest.value);
    }
}

void Animator::Rebind() {
    Bind();
    RestorePose();
    // Bind does nothing when already bound, so the first values are copied again here.
    if (mController) mParameters = mController->parameters;
    Enter(0, 0);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = mController ? mController->FindState(state) : -1;
    if (index < 0) return EngineLog::Warning(fmt::format("animator {} has no state \"{}\"", Name(), state));
    Enter(index, normalizedTime);
}

void Animator::Enter(int state, float normalizedTime) {
    mState = state;
    // mState has to be set by now, as the length is that of the new state: 0.5 into a clip of 2 s
    // starts at 1 s. Infinity and NaN start at 0.
    mTime = std::isfinite(normalizedTime) ? normalizedTime * CurrentStateLength() : 0;
    mEntered = true;
    SetTicking(true);
}

const AnimatorState* Animator::State() const {
    // Enter(0, 0) is also called without a controller or with one that has no states; both give
    // null here.
    return mController && mState < std::ssize(mController->states) ? &mController->states[mState] : nullptr;
}

std::string_view Animator::CurrentState() const { return State() ? State()->name : std::string_view(); }

float Animator::CurrentStateLength() const { return State() && State()->clip ? State()->clip->Length() : 0; }

std::span<const AnimatorParameter> Animator::Parameters() {
    Bind();
    // Bind leaves the old list in place when there is no controller, hence the check.
    return mController ? mParameters : std::span<const AnimatorParameter>();
}

AnimatorParameter* Animator::FindParameter(std::string_view name) {
    Bind();
    const auto found = std::ranges::find(mParameters, name, &AnimatorParameter::name);
    return found != mParameters.end() ? &*found : nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (AnimatorParameter* parameter = FindParameter(name)) parameter->value = value;
    // Transitions are looked at only in OnLateUpdate, so an animator resting on an ended clip must
    // be woken to notice the value.
    SetTicking(true);
}

float Animator::GetFloat(std::string_view name) {
    const AnimatorParameter* parameter = FindParameter(name);
    return parameter ? parameter->value : 0;
}

// The pose is put back at the next update, not in the middle of the object's switching.
void Animator::OnDisable() {
    // While the object is still active only the animator was disabled, and its state, time and
    // parameters stay for when it goes on.
    if (GetGameObject().ActiveInHierarchy()) return;
    if (mBound && mController) mParameters = mController->parameters;
    Enter(0, 0);
}

// The first transition that is due, in the controller's order, wins. The new state's own
// transitions wait for the next update.
bool Animator::TakeTransition() {
    for (const AnimatorTransition& transition : mController->transitions) {
        if (transition.from.empty() ? transition.to == CurrentState() : transition.from != CurrentState()) {
            // A trigger for the state it is in has done its work; left set, it would fire on leaving.
            AnimatorParameter* spent = transition.from.empty() ? FindParameter(transition.when) : nullptr;
            if (spent && spent->kind == AnimatorParameterKind::Trigger) spent->value = 0;
            continue;
        }
        AnimatorParameter* parameter = FindParameter(transition.when);
        const int next = mController->FindState(transition.to);
        // With `is` false, a value of 0 is due and a value of 1 is not. Without a parameter the
        // time decides: mTime is not wrapped, so a looping clip is left after its first pass, and
        // a state without a clip, whose length is 0, at once.
        const bool due = parameter ? (parameter->value != 0) == transition.is : mTime >= CurrentStateLength();
        if (!due || next < 0) continue;
        // Spent when taken, so setting a trigger once causes one transition.
        if (parameter && parameter->kind == AnimatorParameterKind::Trigger) parameter->value = 0;
        Enter(next, 0);
        return true;
    }
    return false;
}

void Animator::OnLateUpdate() {
    if (!State()) return SetTicking(false);
    Bind();
    // A state just entered is first shown at its starting time, without this frame's delta.
    if (!mEntered) {
        const std::string& scaledBy = State()->speedParameter;
        mTime += Time::Delta() * speed * State()->speed * (scaledBy.empty() ? 1 : GetFloat(scaledBy));
    }
    const bool changed = TakeTransition();

    // Read after the transition, so a new state is shown in the same frame.
    const AssetRef<AnimationClip> clip = State()->clip;
    const bool resting = !clip || (!clip->loop && mTime >= clip->Length());
    // A state entered just now keeps ticking even without a clip, as its own transitions have not
    // been looked at yet. Stopping comes before the pose is written, so that a callback which
    // plays a state or sets a parameter can start the ticking again.
    if (resting && !changed) SetTicking(false);
    if (std::exchange(mEntered, false)) RestorePose();
    // Restoring may have run callbacks that destroyed this animator. A state without a clip leaves
    // the object in its rest pose.
    if (!clip || IsDestroyed()) return;
    mPosed = true;
    clip->Sample(GetTransform(), mTime);
}

}  // namespace veldrane
