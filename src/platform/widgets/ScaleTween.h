// Eases its object's scale from one value to another while it is enabled, in unscaled time. A single run disables
// the component when it arrives.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class ScaleTween final : public Behaviour {
public:
    enum class Style { Once, Loop, PingPong };

    static void Describe(Type<ScaleTween>& type);

    // One run from the present scale, on the object's component, which is added when missing.
    static ScaleTween& Begin(GameObject& object, float seconds, const Vec3& scale);

    // The object's local scale.
    const Vec3& Value() const { return GetTransform().LocalScale(); }
    void SetValue(const Vec3& scale) { GetTransform().SetLocalScale(scale); }

    void OnEnable() override { mProgress = 0; }
    void OnUpdate() override;

    Vec3 from{1};
    Vec3 to{1};
    float duration = 1;
    Style style = Style::Once;

private:
    float mProgress = 0;
};

void Describe(EnumType<ScaleTween::Style>& type);

}  // namespace veldrane
