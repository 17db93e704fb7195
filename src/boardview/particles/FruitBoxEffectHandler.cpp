/*
 * Flies a fruit box along an arc, bursts it and recycles it, all from one sequence. The box must
 * be placed before PlayEffect, because FlightPath starts from its current position. PlayEffect
 * ends no earlier flight itself; StopEffect does that, and the sequence also calls it at its end.
 * The box sprite is optional: without it the flight and the burst still run, but nothing shakes or
 * fades.
 */
#include "boardview/particles/FruitBoxEffectHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/particles/FlowParticleHandler.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/BubblesFooter.h"
#include "puzzle/board/CrossBoard.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<FruitBoxEffectHandler> kFruitBoxEffectHandlerType;

constexpr float kBoxScale = 1.2f;

}  // namespace

void FruitBoxEffectHandler::Describe(Type<FruitBoxEffectHandler>& type) { type.Base<Behaviour>(); }

FruitBoxEffectHandler* FruitBoxEffectHandler::Create(GameObject* effectParent) {
    return PrefabPoolExtensions::Spawn<FruitBoxEffectHandler>(effectParent, "addons/pembas/PS_FruitBoxEffect");
}

void FruitBoxEffectHandler::OnCreate() {
    pr2 = K2UIPrefs::FindComponent<SpriteRenderer>(GetGameObject(), "PACKBOX");
    if (pr2) pr2->GetTransform().SetLocalScale(Vec3(kBoxScale * BubblesFooter::PixSpriteScale));
    mTweenId = TwxExtension::IdOf(GetGameObject());
}

void FruitBoxEffectHandler::StopEffect() {
    // The flight, the sprite's own tweens and the shake are ended separately, as they run under
    // different targets.
    Tweens::Kill(mTweenId);
    if (!pr2) return;
    Tweens::Kill(pr2);
    TwxExtension::TwxKill(pr2->GetGameObject());
}

void FruitBoxEffectHandler::PlayEffect() {
    Transform& box = GetTransform();
    // One ticket, taken at the start, serves both callbacks, so they refer to this use of the
    // pooled box.
    const SpawnTicket use(GetGameObject());
    const Sequence flight = Tweens::NewSequence().SetId(mTweenId).SetTarget(*this);
    // The flight takes 0.6 seconds and the swelling 0.2, so the burst comes at 0.8, just as the
    // box starts to shrink.
    flight.Append(Tweens::Path(box, FlightPath(), 0.6f).SetEase(Ease::OutSine))
        .Append(Tweens::Scale(box, Vec3(1.2f), 0.2f).SetEase(Ease::OutSine))
        .AppendCallback([this, use] {
            if (use) CreateEffect();
        })
        .Append(Tweens::Scale(box, Vec3(0.5f), 0.2f).SetEase(Ease::InSine))
        .OnComplete([this, use] {
            StopEffect();
            use.Recycle();
        });
    if (!pr2) return;
    // An earlier flight may have left the sprite transparent.
    pr2->color = kWhite;
    TwxExtension::DOShakeRoundZAxis(pr2->GetGameObject());
    // Placed at 0.8 to go with the shrinking; this must move if the durations above change.
    flight.Insert(0.8f, TwxExtension::DOColorFade(*pr2, kWhite.WithAlpha(0), 0.2f, 0.12f));
}

std::array<Vec3, 3> FruitBoxEffectHandler::FlightPath() const {
    const auto side = static_cast<float>(LookRandom().Range(-1, 2));
    const BubblePuzzle* puzzle = CrossBoard::PC();
    const GameObject* counter = puzzle ? puzzle->kPackboxPosition.Get() : nullptr;
    const Vec3 from = GetTransform().Position();
    // Without a counter the box drops a short way from where it is. From (0, 0, 0) with a side of
    // 1 it ends at (0.12, -0.2, 0), and the middle point is (0.06, -0.1, 0) + (0.08, 0.2, 0) =
    // (0.14, 0.1, 0).
    const Vec3 to = counter ? counter->GetTransform().Position() : from + Vec3(0.12f * side, -0.2f, 0);
    return {from, (from + to) / 2.0f + Vec3(0.08f * side, 0.2f, 0), to};
}

void FruitBoxEffectHandler::CreateEffect() const {
    // Both effects are spawned at the scene's root, so they outlast the box, which shrinks and
    // goes back to its pool.
    FlowParticleHandler::PlayAt("addons/pembas/PS_Confetti2DEffect", GetTransform().Position(), 4);
    FlowParticleHandler::PlayAt("addons/pembas/PS_GetFruitBox", GetTransform().Position(), 2);
}

}  // namespace veldrane
