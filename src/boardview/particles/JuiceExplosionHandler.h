// The splash of a burst colour bubble: a fading splat, drops of juice and a piece of fruit. Its spawner recycles it.
#pragma once

#include "platform/render/animation/Curve.h"
#include "platform/scene/Behaviour.h"

#include <span>

namespace veldrane {

class Renderer;
class SpriteRenderer;

class JuiceExplosionHandler final : public Behaviour {
public:
    static void Describe(Type<JuiceExplosionHandler>& type);

    // A code that is no colour splashes without a picture.
    void Init(int color);
    // Loads the pictures and materials of the splashes of those colours into their pools.
    static void WarmUp(std::span<const int> colors);

    void OnCreate() override;
    void OnUpdate() override;

private:
    void Paint(int color);
    void LaunchPiece(int color) const;

    // From 0, fresh, to 1, faded, over the splat's life.
    Curve m_ColorCurve;
    // The splat and the drops.
    Ref<SpriteRenderer> pr2;
    Ref<Renderer> pr3;
    // The splat's age and its lifetime, in seconds.
    float mLife0 = 0;
    float mLifeFade = 1;
};

}  // namespace veldrane
