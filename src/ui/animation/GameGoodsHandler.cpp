/*
 * Runs the endless rise and fall of a goods icon, and puts the icon back at its origin whenever
 * the loop is restarted or the component is switched off.
 */
#include "ui/animation/GameGoodsHandler.h"

#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<GameGoodsHandler> kGameGoodsHandlerType;

// The yoyo doubles each rest.
constexpr float kRestSeconds = 2;
constexpr float kRiseSeconds = 1;

}  // namespace

void GameGoodsHandler::Describe(Type<GameGoodsHandler>& type) { type.Base<Behaviour>(); }

void GameGoodsHandler::Do(GameObject& target) {
    auto& goods = target.GetOrAddComponent<GameGoodsHandler>();
    goods.ResetOriginal();
    goods.CoDoAnimate();
}

void GameGoodsHandler::OnCreate() {
    if (!originPosition) originPosition = GetTransform().LocalPosition();
}

void GameGoodsHandler::ResetOriginal() {
    TwxExtension::TwxKill(GetGameObject());
    // The loop goes by its id, but tweens without one, such as a Bounce, are only reached through
    // the transform.
    Tweens::Kill(GetTransform());
    // The origin is recorded once, so a reset in mid-rise does not take the passing position for
    // it.
    if (!originPosition) originPosition = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition(*originPosition);
}

void GameGoodsHandler::CoDoAnimate() {
    Tweens::NewSequence()
        .SetId(TwxExtension::IdOf(GetGameObject()))
        .SetLoops(kLoopForever, LoopKind::Yoyo)
        .AppendInterval(kRestSeconds)
        .Append(Tweens::LocalMove(GetTransform(), endPosition, kRiseSeconds).SetEase(Ease::InSine))
        .AppendInterval(kRestSeconds);
}

}  // namespace veldrane
