// The tutorial's overlay, on an object that the scripts own: a finger that points or drags, a circle of light around
// the target, and a line of text. A tap closes it and completes the step; on a step that shows how to aim, a press on
// the board ends it at once and goes on to be the player's shot.
#pragma once

#include "platform/scene/Behaviour.h"
#include "puzzle/tutorial/TutorialData.h"

namespace veldrane {

class WdgtLazyTexture;
class Widget;
enum class ShooterState : uint8_t;

class FingerTutorial final : public Behaviour {
public:
    using Callback = std::function<void(const TutorialData::Tutorial& tutorial, int step, ShooterState shooterState)>;

    static void Describe(Type<FingerTutorial>& type);

    void OnCreate() override;
    void OnUpdate() override;

    // Shows `mTutorial`. The finger goes to the first target and the circle to the second; either may be missing.
    void SetData(std::span<const Ref<GameObject>> targets, Callback callback);
    void OnClickClose();
    void CloseFingerTuto();

    // Catches the taps, and darkens the screen.
    Ref<GameObject> FullScreen;
    // Its child "TUTO" shows the text.
    Ref<GameObject> WindowSmall;

    TutorialData::Tutorial mTutorial;
    // As it was when the step began.
    ShooterState mShooterState{};

private:
    Vec3 WorldPointToLocal(const Vec3& point) const;
    void ShowText();
    void ShowMask(const GameObject* target);
    Transform& ShowFinger(const Vec3& position);
    void StartFinger();
    void StopFinger();
    void AnimateGuide();
    void AnimateGuide2();
    void Sweep(const Vec3& from, const Vec3& middle, const Vec3& to, float seconds);

    Ref<Widget> mFullscreen;
    Ref<WdgtLazyTexture> mTutoText;
    Ref<GameObject> finger;
    Ref<GameObject> mCircle;
    Vec3 mTutorialPosition{0};
    // The finger shows how to aim, and the guide follows it.
    bool mIsGuide = false;
    bool mIsCloseable = false;
    Callback mPopupCallback;
    // The tag that `FullScreen` has while no step lets the aim through it.
    std::string mFullScreenTag;
};

}  // namespace veldrane
