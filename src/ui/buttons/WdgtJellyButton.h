// Shows the state of a button through the triggers "Normal", "Highlighted", "Pressed" and "Disabled" of an animator on
// or below its object.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/controls/EventCamera.h"
#include "platform/widgets/controls/UiEventHandler.h"

namespace veldrane {

class Animator;
class HitBox;

class WdgtJellyButton final : public Behaviour, public UiEventHandler, public TouchBoxChooser {
public:
    enum class JellyState { Normal, Hover, Pressed, Disabled };

    static void Describe(Type<WdgtJellyButton>& type);

    // Enabled, and with its collider enabled: the object's 3D box, or without one its 2D box.
    bool interactable() const;
    // Switches that same collider, or without one the component.
    void SetInteractable(bool interactable);

    // Its collider: with both boxes on the object, touches pass its 2D one over.
    const HitBox* TouchBox() const override { return CachedCollider(); }

    JellyState GetState() const { return mState; }
    // Lost on a button that is hidden.
    void DoStateTransition(JellyState state);
    void TriggerAnimation(std::string_view triggername);

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnHover(bool isOver) override { React(isOver ? JellyState::Hover : JellyState::Normal); }
    void OnPress(bool isPressed) override;
    void OnDragOver(GameObject* /*dragged*/) override { React(JellyState::Pressed); }
    void OnDragOut(GameObject* /*dragged*/) override { React(JellyState::Normal); }

private:
    // Only the first call does anything.
    void OnInit();
    HitBox* CachedCollider() const;
    void React(JellyState state);

    bool mStarted = false;
    JellyState mState = JellyState::Normal;
    Vec3 mScale{1};
    Ref<Animator> mAnimator;
    // Found on first use.
    mutable Ref<HitBox> mCachedCollider;
};

}  // namespace veldrane
