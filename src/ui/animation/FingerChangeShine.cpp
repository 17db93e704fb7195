#include "ui/animation/FingerChangeShine.h"

#include "luahost/scene/K2UIPrefs.h"
#include "platform/core/Time.h"
#include "ui/animation/TwxExtension.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

const RegisteredType<FingerChangeShine> kFingerChangeShineType;

constexpr std::string_view kTurnRoutine = "CoAnimateShine";
constexpr float kIdleSeconds = 1;
constexpr float kFadeSeconds = 1;
constexpr float kFadeOutAtSeconds = 4;
constexpr float kTurnSeconds = 2;
// Read back as 270, so every turn after the first is a full one.
constexpr Vec3 kTurnTo{0, 0, -90};

}  // namespace

void FingerChangeShine::Describe(Type<FingerChangeShine>& type) { type.Base<Behaviour>(); }

void FingerChangeShine::OnCreate() { arrowSprite = K2UIPrefs::FindCallLazySprite(GetGameObject(), "arrow"); }

void FingerChangeShine::OnEnable() {
    StartRoutine(kTurnRoutine, CoAnimateShine());
    if (arrowSprite) arrowSprite->SetColor(kWhite.WithAlpha(0));
    StopShine();
}

void FingerChangeShine::OnDisable() { StopRoutine(kTurnRoutine); }

void FingerChangeShine::OnUpdate() {
    if (mIsAnimation) return;
    if (mArrowTime <= kIdleSeconds) {
        mArrowTime += Time::Delta();
    } else {
        StartShine();
        mIsAnimation = true;
    }
}

void FingerChangeShine::StartAnimation() {
    mIsAnimation = false;
    mArrowTime = 0;
}

void FingerChangeShine::StopAnimation() {
    mIsAnimation = true;
    StopShine();
}

void FingerChangeShine::StartShine() {
    const Sequence shine = NewShine().OnComplete([this] { StartAnimation(); });
    FadeAt(shine, 0, 1);
    FadeAt(shine, kFadeOutAtSeconds, 0);
}

void FingerChangeShine::StopShine() {
    FadeAt(NewShine().OnComplete([this] { mArrowTime = 0; }), 0, 0);
}

Sequence FingerChangeShine::NewShine() {
    const std::string id = TwxExtension::IdOf(*this);
    Tweens::Kill(id);
    return Tweens::NewSequence().SetId(id).SetTarget(*this);
}

void FingerChangeShine::FadeAt(const Sequence& shine, float atSeconds, float alpha) const {
    if (arrowSprite)
        shine.Insert(atSeconds, TwxExtension::DOFade(*arrowSprite, alpha, kFadeSeconds).SetEase(Ease::Linear));
}

Routine FingerChangeShine::CoAnimateShine() {
    while (GetGameObject().ActiveInHierarchy()) {
        if (!mIsTurning) {
            co_yield kNextFrame;
            continue;
        }
        co_yield Tweens::LocalRotate(GetTransform(), kTurnTo, kTurnSeconds, RotateMode::Raw).WaitForCompletion();
    }
}

}  // namespace veldrane
