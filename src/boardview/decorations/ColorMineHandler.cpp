/*
 * Makes a mine's glow come and go in a cycle, driven by turns by the frame tick and by a tween
 * sequence. OnUpdate counts the rest, then starts the glow and switches its own ticking off; the
 * sequence's completion switches it on again. The glow and its ending share one tween id, so
 * starting either drops the other.
 */
#include "boardview/decorations/ColorMineHandler.h"

#include "boardview/ViewTools.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/core/Time.h"
#include "platform/widgets/SpriteWidget.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<ColorMineHandler> kColorMineHandlerType;

constexpr float kRestSeconds = 1;
constexpr float kFadeSeconds = 1;
constexpr float kFadeOutAtSeconds = 4;

Tween FadeGlow(SpriteWidget& glow, float alpha) {
    return Tweens::Fade(glow, alpha, kFadeSeconds).SetEase(Ease::Linear);
}

}  // namespace

void ColorMineHandler::Describe(Type<ColorMineHandler>& type) { type.Base<Behaviour>(); }

ColorMineHandler* ColorMineHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<ColorMineHandler>(parent, "addons/pembas/ColorMine");
}

void ColorMineHandler::OnCreate() {
    mColorMine = K2UIPrefs::FindCallSprite(GetGameObject(), "BBL");
    mGlow = K2UIPrefs::FindCallSprite(GetGameObject(), "GLOW");
    mTweenId = TwxExtension::IdOf(*this);
}

void ColorMineHandler::OnEnable() {
    mGlow->SetAlpha(0);
    StopShine();
}

void ColorMineHandler::OnUpdate() {
    if (mTime <= kRestSeconds) {
        mTime += Time::Delta();
    } else {
        StartShine();
        SetIsAnimation(true);
    }
}

void ColorMineHandler::SetSprite(std::string_view file) { ShowAtNaturalSize(*mColorMine, file); }

void ColorMineHandler::StartShine() {
    Tweens::Kill(mTweenId);
    // Fades in from 0 to 1 s, holds until 4 s and is dark again at 5 s, when the completion
    // restarts the count of the rest.
    Tweens::NewSequence()
        .SetId(mTweenId)
        .SetTarget(*this)
        .Append(FadeGlow(*mGlow, 1))
        .Insert(kFadeOutAtSeconds, FadeGlow(*mGlow, 0))
        .OnComplete([this] { StartAnimation(); });
}

void ColorMineHandler::StopShine() {
    Tweens::Kill(mTweenId);
    Tweens::NewSequence().SetId(mTweenId).SetTarget(*this).Append(FadeGlow(*mGlow, 0)).OnComplete([this] {
        StopShineCallback();
    });
}

void ColorMineHandler::StartAnimation() {
    SetIsAnimation(false);
    mTime = 0;
}

void ColorMineHandler::StopAnimation() {
    // With the flag set the ticking stops, so the cycle starts no new glow until StartAnimation is
    // called. StopShine also kills a running glow, and with it the completion that would restart
    // the cycle.
    SetIsAnimation(true);
    StopShine();
}

void ColorMineHandler::SetIsAnimation(bool isAnimation) {
    mIsAnimation = isAnimation;
    SetTicking(!mIsAnimation);
}

}  // namespace veldrane
