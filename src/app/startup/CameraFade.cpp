/*
 * Keeps one black image over the whole screen, built on first use from the root component's fade
 * template, and tweens its alpha. A fade sets the start alpha at once and leaves the rest to the
 * tween.
 */
#include "app/startup/CameraFade.h"

#include "app/startup/GameApp.h"
#include "platform/render/renderers/OverlayImage.h"
#include "platform/tween/Tweens.h"

namespace veldrane {

void CameraFade::Describe(Type<CameraFade>& type) { type.Base<Behaviour>(); }

CameraFade* CameraFade::instance() {
    if (mInstance || !GameApp::mInstance || !GameApp::mInstance->kFadePrefab) return mInstance.Get();

    GameObject& overlay = Instantiate(*GameApp::mInstance->kFadePrefab);
    overlay.SetName("CameraFade");
    mInstance = overlay.AddComponent<CameraFade>();
    mInstance->m_FadeTexture = MakeAsset<Texture>(Image(1, 1, Color32::From(kBlack)));
    mInstance->m_FadeRawImage = overlay.RequireComponent<OverlayImage>();
    mInstance->m_FadeRawImage->texture = mInstance->m_FadeTexture;
    return mInstance.Get();
}

void CameraFade::StartAlphaFade(float alpha0, float endAlpha, float duration, float delay,
                                std::function<void()> OnFadeFinish) {
    const CameraFade* fade = instance();
    if (!fade) return OnFadeFinish ? OnFadeFinish() : void();

    OverlayImage& image = *fade->m_FadeRawImage;
    // Set before the delay runs, so the screen already shows alpha0 while the tween waits. With
    // delay 0.2 and duration 0.5 the end alpha is reached 0.7 after the call.
    image.color = kBlack.WithAlpha(alpha0);
    const auto getAlpha = [](OverlayImage& self) { return self.color.a; };
    const auto setAlpha = [](OverlayImage& self, float alpha) { self.color.a = alpha; };
    Tweens::To(image, getAlpha, setAlpha, endAlpha, duration)
        .SetDelay(delay)
        .SetEase(Ease::Linear)
        .OnComplete(std::move(OnFadeFinish));
}

void CameraFade::Clear() {
    if (!mInstance) return;
    // Killed first, as a tween left running would write its own alpha over the 0 below.
    Tweens::Kill(mInstance->m_FadeRawImage);
    mInstance->m_FadeRawImage->color.a = 0;
}

}  // namespace veldrane
