// The black overlay that scene loads and scripts fade the whole screen with. It lasts for the whole run.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class OverlayImage;
class Texture;

class CameraFade final : public Behaviour {
public:
    static void Describe(Type<CameraFade>& type);

    // Made on first use. Null when the root component or its fade template is missing.
    static CameraFade* instance();

    // It does not cancel an earlier fade. Without an overlay the callback runs at once.
    static void StartAlphaFade(float alpha0, float endAlpha, float duration, float delay,
                               std::function<void()> OnFadeFinish = {});
    // Ends every fade without its callback, and shows the screen.
    static void Clear();

private:
    static inline Ref<CameraFade> mInstance;

    AssetRef<Texture> m_FadeTexture;
    Ref<OverlayImage> m_FadeRawImage;
};

}  // namespace veldrane
