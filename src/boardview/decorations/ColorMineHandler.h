// The look of a colour mine, which glows for five seconds and then rests for one.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class SpriteWidget;

class ColorMineHandler final : public Behaviour {
public:
    static void Describe(Type<ColorMineHandler>& type);
    static ColorMineHandler* Create(GameObject* parent);

    void SetSprite(std::string_view file);
    // One glow, and the end of one.
    void StartShine();
    void StopShine();
    // The cycle of glows.
    void StartAnimation();
    void StopAnimation();

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    Ref<SpriteWidget> mColorMine;
    Ref<SpriteWidget> mGlow;

private:
    void StopShineCallback() { mTime = 0; }
    void SetIsAnimation(bool isAnimation);

    std::string mTweenId;
    // Seconds of rest so far. They are not counted while `mIsAnimation` is set, and both carry over to the next use.
    float mTime = 0;
    bool mIsAnimation = false;
};

}  // namespace veldrane
