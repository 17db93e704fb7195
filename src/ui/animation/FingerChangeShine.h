// The turning arrow of the control that swaps the shooter's bubbles. It turns while there is a bubble to swap in, and
// its child "arrow" lights up every few seconds while the player is not touching the screen.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"

namespace veldrane {

class WdgtLazyTexture;

class FingerChangeShine final : public Behaviour {
public:
    static void Describe(Type<FingerChangeShine>& type);

    // The finger has lifted: the idle time counts from 0 again.
    void StartAnimation();
    // The finger is down: the arrow fades out and stays dark.
    void StopAnimation();
    // Whether there is a bubble to swap in; a turn under way ends where it would have, and the next waits.
    void SetTurning(bool isTurning) { mIsTurning = isTurning; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void StartShine();
    void StopShine();
    Sequence NewShine();
    void FadeAt(const Sequence& shine, float atSeconds, float alpha) const;
    Routine CoAnimateShine();

    Ref<WdgtLazyTexture> arrowSprite;
    // Seconds of idle time, counted only while mIsAnimation is false.
    float mArrowTime = 0;
    bool mIsAnimation = false;
    bool mIsTurning = true;
};

}  // namespace veldrane
