/*
 * Builds short effects for widgets and objects out of tweens, keyed either by a string id or by
 * the thing that they change. An effect clears the way under its own key first, and only then
 * reads the state that it has to come back to. Pops and flashes share one there-and-back timing,
 * and the two shakes share one endless swing, to which the hopping one adds its moves.
 */
#include "ui/animation/TwxExtension.h"

#include "foundation/GCOptimize.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Widget.h"

namespace veldrane::Twx::Ext::Wdgt {
namespace {

// The timing of an effect that goes somewhere and comes back.
struct ThereAndBack {
    float seconds;
    // Counted from the start of the effect, not from the end of the first leg. kPop is at its peak
    // at 0.2 s, holds it until 0.3 s and is back at 0.5 s.
    float backAt;
};
constexpr ThereAndBack kPop{0.2f, 0.3f};
constexpr ThereAndBack kFastPop{0.12f, 0.2f};
constexpr ThereAndBack kFlash{0.2f, 0.3f};

constexpr float kBounceOvershoot = 10;

constexpr float kSecondsPerSwing = 0.2f;
// Absolute angles, one for each swing. The 11 swings make a pass of 2.2 s, which ends upright so
// that the next can start without a jump.
constexpr float kSwingDegrees[] = {5, -5, 5, -5, 5, -5, 5, -5, 0, -5, 0};

struct Hop {
    float at;
    float y;
    float seconds;
};
// Each rise is followed at once by a fall, and the object stays down from 0.4 s to 0.6 s. The last
// fall ends at 1.2 s, within the 2.2 s of the swings, so the hops do not lengthen the loop.
constexpr Hop kHops[] = {{0, 0.19f, 0.2f}, {0.2f, 0, 0.2f},  {0.6f, 0.19f, 0.2f},
                         {0.8f, 0, 0.2f},  {1, 0.09f, 0.1f}, {1.1f, 0, 0.1f}};

Sequence SequenceAfterCompleting(const GameObject& object) {
    const std::string id = TwxExtension::IdOf(object);
    Tweens::Complete(id);
    return Tweens::NewSequence().SetId(id);
}

void Pop(GameObject& object, float factor, ThereAndBack timing) {
    const Sequence pop = SequenceAfterCompleting(object);
    Transform& transform = object.GetTransform();
    // Read only after the earlier pop has been completed. Halfway through a pop, the scale would
    // be too large and would then stay as the new rest scale.
    const Vec3 rest = transform.LocalScale();
    pop.Append(Tweens::Scale(transform, rest * factor, timing.seconds))
        .Insert(timing.backAt, Tweens::Scale(transform, rest, timing.seconds));
}

Sequence Swing(GameObject& object) {
    TwxExtension::TwxKill(object);
    const Sequence swing = Tweens::NewSequence().SetId(TwxExtension::IdOf(object)).SetLoops(kLoopForever);
    for (const float degrees : kSwingDegrees) {
        swing.Append(Tweens::LocalRotate(object.GetTransform(), {0, 0, degrees}, kSecondsPerSwing));
    }
    // Handed back so that DOShakePunch can add its hops to the same loop, where one TwxKill ends
    // both.
    return swing;
}

}  // namespace

std::string TwxExtension::IdOf(const Object& object) { return GCOptimize::X_IntToString(object.InstanceId()); }

Tween TwxExtension::DOColorFade(SpriteRenderer& renderer, const Color& endValue, float duration, float delay) {
    Tweens::Kill(renderer);
    return Tweens::Tint(renderer, endValue, duration).SetDelay(delay);
}

Tween TwxExtension::DOFade(Panel& panel, float endValue, float duration) {
    Tweens::Kill(panel);
    // The id keeps it within reach of the next fade when a caller gives it another target.
    return Tweens::Fade(panel, endValue, duration).SetId(panel);
}

Tween TwxExtension::DOSpriteWidth(Widget& widget, float endValue, float duration) {
    Tweens::Kill(widget);
    const auto get = [](Widget& self) { return static_cast<float>(self.Width()); };
    // The tween runs on fractions while the widget takes whole widths, so 99.7 is set as 99.
    return Tweens::To(
        widget, get, [](Widget& self, float width) { self.SetWidth(FloorToInt(width)); }, endValue, duration);
}

Tween TwxExtension::DOFade(Widget& widget, float endValue, float duration, TweenCallback callback) {
    const std::string id = IdOf(widget);
    Tweens::Kill(id);
    return Tweens::Fade(widget, endValue, duration).SetId(id).OnComplete(std::move(callback));
}

Tween TwxExtension::DOColor(Widget& widget, const Color& endValue, float duration) {
    Tweens::Complete(widget);
    return Tweens::Tint(widget, endValue, duration);
}

void TwxExtension::DOHittedColor(Widget& widget, const Color& flash, TweenCallback callback) {
    // The chain evaluates each call before the arguments of the next, so GetColor runs once the
    // earlier flash has been completed and gives the rest colour.
    SequenceAfterCompleting(widget.GetGameObject())
        .Append(Tweens::Tint(widget, flash, kFlash.seconds))
        .Insert(kFlash.backAt, Tweens::Tint(widget, widget.GetColor(), kFlash.seconds))
        .AppendCallback(std::move(callback));
}

Tween TwxExtension::DOSpritePunch(GameObject& object, const Vec3& punch, float duration) {
    const std::string id = IdOf(object);
    // A punch ends where it began, so completing the earlier one puts the object back before the
    // next starts from there.
    Tweens::Complete(id);
    return Tweens::PunchPosition(object.GetTransform(), punch, duration).SetId(id);
}

void TwxExtension::DOPopScale(GameObject& object, float scale) { Pop(object, scale, kPop); }

void TwxExtension::DOPopFastScale(GameObject& object, float scale) { Pop(object, scale, kFastPop); }

Tween TwxExtension::Bounce(GameObject& object, float offsetY, int count, float period, std::string_view /*tweenId*/) {
    Transform& transform = object.GetTransform();
    Tweens::Complete(transform);
    const Vec3 rest = transform.LocalPosition();
    const Vec3 path[] = {rest, rest + Vec3(0, offsetY, 0), rest};
    // One loop covers the whole path, up and down, in `period` seconds: a count of 3 with a period
    // of 0.5 takes 1.5 s.
    return Tweens::LocalPath(transform, path, period).SetEase(Ease::OutBounce, kBounceOvershoot).SetLoops(count);
}

void TwxExtension::DOShakePunch(GameObject& object) {
    const Sequence shake = Swing(object);
    for (const Hop& hop : kHops)
        shake.Insert(hop.at, Tweens::LocalMove(object.GetTransform(), {0, hop.y, 0}, hop.seconds));
}

void TwxExtension::DOShakeRoundZAxis(GameObject& object) { Swing(object); }

void TwxExtension::TwxKill(const GameObject& object) { Tweens::Kill(IdOf(object)); }

}  // namespace veldrane::Twx::Ext::Wdgt
