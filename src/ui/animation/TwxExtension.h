// Ready-made effects on widgets and objects. Each first kills or completes the effect before it, so they never pile up.
#pragma once

#include "platform/tween/Tweens.h"

namespace veldrane {
class GameObject;
class Panel;
class SpriteRenderer;
class Widget;
}  // namespace veldrane

namespace veldrane::Twx::Ext::Wdgt {

class TwxExtension {
public:
    // The id of an object's effects: its instance id in decimal.
    static std::string IdOf(const Object& object);

    // These three kill the tweens of what they change.
    static Tween DOColorFade(SpriteRenderer& renderer, const Color& endValue, float duration, float delay);
    static Tween DOFade(Panel& panel, float endValue, float duration);
    static Tween DOSpriteWidth(Widget& widget, float endValue, float duration);
    // Under the id of the widget itself, not of its object, so TwxKill passes it by. Kills the fade before it.
    static Tween DOFade(Widget& widget, float endValue, float duration, TweenCallback callback = nullptr);
    // Completes the tweens of the widget.
    static Tween DOColor(Widget& widget, const Color& endValue, float duration);

    // These four run under the object's id and complete what ran there, so that its rest state is never lost.
    // To the colour and back in 0.5 s. A flash that is cut short does not call back.
    static void DOHittedColor(Widget& widget, const Color& flash, TweenCallback callback = nullptr);
    static Tween DOSpritePunch(GameObject& object, const Vec3& punch, float duration);
    // To `scale` times its size and back, in 0.5 s and in 0.32 s.
    static void DOPopScale(GameObject& object, float scale);
    static void DOPopFastScale(GameObject& object, float scale);

    // Up and down `count` times. It has no id, and completes the tweens of the transform.
    static Tween Bounce(GameObject& object, float offsetY, int count, float period, std::string_view tweenId = {});

    // These two go on until TwxKill. The first also hops, around the parent's origin wherever the object was.
    static void DOShakePunch(GameObject& object);
    static void DOShakeRoundZAxis(GameObject& object);
    static void TwxKill(const GameObject& object);
};

}  // namespace veldrane::Twx::Ext::Wdgt

namespace veldrane {
using Twx::Ext::Wdgt::TwxExtension;
}  // namespace veldrane
