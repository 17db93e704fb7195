/*
 * Counts progress in whole durations rather than seconds, and maps it to an eased scale on each
 * update.
 */
#include "platform/widgets/ScaleTween.h"

#include "platform/core/Time.h"

namespace veldrane {
namespace {

const RegisteredType<ScaleTween> kScaleTweenType;

}  // namespace

void Describe(EnumType<ScaleTween::Style>& type) {
    using enum ScaleTween::Style;
    type.Value("Once", Once).Value("Loop", Loop).Value("PingPong", PingPong);
}

void ScaleTween::Describe(Type<ScaleTween>& type) {
    type.Base<Behaviour>()
        .Field("from", &ScaleTween::from)
        .Field("to", &ScaleTween::to)
        .Field("duration", &ScaleTween::duration)
        .Field("style", &ScaleTween::style);
}

ScaleTween& ScaleTween::Begin(GameObject& object, float seconds, const Vec3& scale) {
    ScaleTween& tween = object.GetOrAddComponent<ScaleTween>();
    tween.from = tween.Value();
    tween.to = scale;
    tween.duration = seconds;
    tween.style = Style::Once;
    // Reset here as well as in OnEnable, so that a tween already under way starts over too.
    tween.mProgress = 0;
    tween.SetEnabled(true);
    return tween;
}

void ScaleTween::OnUpdate() {
    const bool takesTime = duration > 0;
    if (takesTime) mProgress += Time::UnscaledDelta() / duration;
    // Without a positive duration every style jumps to its end, and the division above is avoided.
    if (!takesTime || (style == Style::Once && mProgress >= 1)) {
        SetValue(to);
        return SetEnabled(false);
    }
    mProgress = Repeat(mProgress, style == Style::PingPong ? 2 : 1);
    // Up to 1 the progress passes unchanged; beyond it, it runs back, so 1.5 gives 0.5. Easing
    // then turns 0.25 into about 0.16.
    SetValue(Lerp(from, to, glm::smoothstep(0.0f, 1.0f, 1 - std::abs(1 - mProgress))));
}

}  // namespace veldrane
