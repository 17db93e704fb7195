// A piece of fruit that tumbles out of a burst bubble, fades as it falls and returns itself to its pool.
#pragma once

#include "platform/render/animation/Curve.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

class SpriteRenderer;

class JuiceParabolaHandler final : public Behaviour {
public:
    static constexpr int kCutsPerColor = 5;

    static void Describe(Type<JuiceParabolaHandler>& type);
    static JuiceParabolaHandler* Create(GameObject* Parent);
    // Loads the list that holds the pieces of that colour.
    static void WarmUp(int colorIndex);

    // Throws it upwards, as one of the cuts from `min` to before `max`. Set the fields below first.
    void Init(int colorIndex, float Speed, int min, int max);

    void OnCreate() override;
    void OnUpdate() override;

    // Gravity, in world units per second squared.
    float mDropFall = 4;
    float mDropSize = 1;
    float mAlphaFade = 1;
    // The height below which it fades.
    float mDropFadeY = 0;
    // Which way it spins: 1 or -1.
    float mSign = 1;

private:
    void Fade(float depth);

    // From 0, solid, to 1, gone, over the depth of the fade.
    Curve m_ColorCurve;
    Ref<SpriteRenderer> mSpriteRenderer;
    float mRollAngle = 0;
    Vec3 mVelocity{0};
};

}  // namespace veldrane
