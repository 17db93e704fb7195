// A state machine of animation clips. The controller is the shared description; the animator runs it on its object.
#pragma once

#include "platform/render/animation/AnimationClip.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

enum class AnimatorParameterKind { Trigger, Bool, Float };
void Describe(EnumType<AnimatorParameterKind>& type);

struct AnimatorParameter {
    static void Describe(Type<AnimatorParameter>& type);

    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Trigger;
    float value = 0;
};

struct AnimatorState {
    static void Describe(Type<AnimatorState>& type);

    std::string name;
    AssetRef<AnimationClip> clip;
    float speed = 1;
    // A float parameter that multiplies the speed.
    std::string speedParameter;
};

struct AnimatorTransition {
    static void Describe(Type<AnimatorTransition>& type);

    // Empty is any other state.
    std::string from;
    std::string to;
    // Taken when this parameter is set (or, with `is` false, is not). Without one, when the clip has ended.
    std::string when;
    bool is = true;
};

class AnimatorController final : public Asset {
public:
    static void Describe(Type<AnimatorController>& type);
    void OnLoaded() override;

    // -1 when there is none.
    int FindState(std::string_view name) const;

    std::vector<AnimatorParameter> parameters;
    // The first is where an animator starts.
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

class Animator final : public Behaviour {
public:
    static void Describe(Type<Animator>& type);

    AnimatorController* Controller() const { return mController.Get(); }
    void SetController(AnimatorController* controller);

    // Back to the first state, the parameters' first values and the pose that it found. Switching the object off and
    // on does the same; disabling the animator only pauses it.
    void Rebind();
    // From that share of the state's length. An unknown state is logged as a warning.
    void Play(std::string_view state, float normalizedTime = 0);
    // Empty and 0 without a controller.
    std::string_view CurrentState() const;
    float CurrentStateLength() const;

    // In the controller's order, with their present values. Setting an unknown one does nothing.
    std::span<const AnimatorParameter> Parameters();
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
    void SetTrigger(std::string_view name) { SetFloat(name, 1); }
    void ResetTrigger(std::string_view name) { SetFloat(name, 0); }
    float GetFloat(std::string_view name);

    void OnDisable() override;
    void OnLateUpdate() override;

    float speed = 1;

private:
    struct RestValue {
        Ref<Transform> target;
        AnimationTrack track;
        float value = 0;
    };

    void Bind();
    void RestorePose();
    void Enter(int state, float normalizedTime);
    bool TakeTransition();
    AnimatorParameter* FindParameter(std::string_view name);
    const AnimatorState* State() const;

    AssetRef<AnimatorController> mController;
    bool mBound = false;
    std::vector<AnimatorParameter> mParameters;
    std::vector<RestValue> mRestPose;
    int mState = 0;
    float mTime = 0;
    // The state has not been shown yet.
    bool mEntered = true;
    // A clip has moved something out of the rest pose.
    bool mPosed = false;
};

}  // namespace veldrane
