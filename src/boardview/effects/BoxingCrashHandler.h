// The glove that punches the owl, and the stars that circle its head afterwards.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class SpriteAnimation;
class SpriteWidget;

class BoxingCrashHandler final : public Behaviour {
public:
    static void Describe(Type<BoxingCrashHandler>& type);
    static BoxingCrashHandler* CreateBoxingShock(GameObject* parent);
    static BoxingCrashHandler* CreateStunShock(GameObject* parent);

    // Between two world points. The glove returns itself to its pool; `OnComplete` is kept, and never called.
    void PlayBoxingShock(Vec3 from, Vec3 to, std::function<void()> OnComplete = {});
    // The stars circle until their owner recycles them.
    void PlayStunShock();

    void OnCreate() override;

private:
    Routine CoStartBoxingShock(Vec3 from, Vec3 to);
    void Punch(const Vec3& from, const Vec3& to);

    Ref<SpriteAnimation> mAnimCtrl;
    Ref<SpriteWidget> mBalloon;
    Ref<SpriteWidget> mTrail;
    Ref<SpriteWidget> mExpo;
    std::function<void()> OnCompleteCallback;
};

}  // namespace veldrane
