/*
 * Starts, replaces and ends the tweens and effects that scripts ask for on scene objects, and
 * binds them into one Lua class together with the animator functions. The moves, scales and fades
 * share one pattern: return quietly when the object is gone, read the arguments, kill what runs on
 * the same target, then start the new tween. Since the reading comes before the kill, a bad
 * argument raises while the old tween is still running. The other effects mostly drive a component
 * that is already on the object and do nothing when it is absent.
 */
#include "luaapi/tween/LuaToGameObjectTween.h"

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/feedback/Fx_CoinRouteeHandler.h"
#include "luaapi/frames/LuaToWidgets.h"
#include "luahost/ticks/Rotate2DComponent.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScaleTween.h"
#include "platform/widgets/SpriteAnimation.h"
#include "ui/animation/AnimatePudding.h"
#include "ui/animation/AnimateUpDown.h"
#include "ui/animation/TwxExtension.h"
#include "ui/textures/WdgtFlowTexture.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;
using GameMod::Rotate2DComponent;

// The coin's path bows out to the left of the straight way.
constexpr Vec3 kCoinBow{-70, 0, 0};
// A reward's path bows out a little, down and to the right.
constexpr Vec3 kRewardBow{0.05f, -0.05f, 0};
constexpr float kRewardSeconds = 0.8f;
constexpr float kRewardShrinkSeconds = 0.2f;
// Scales are factors of the full size 1, so a reward shrinks to a fiftieth before it is recycled.
constexpr float kRewardEndScale = 0.02f;
constexpr float kDefaultPopScale = 1.2f;
constexpr float kDefaultSpinSpeed = 20;
// The highest shape number that scripts may ask for. A shape numbered after it is refused until
// this constant moves along.
constexpr int kLastShape = Fx_CoinRouteeHandler::JuiceCup;

// By name, whatever the case; an argument that is no string takes the default.
Ease EaseAt(int index, Ease otherwise) {
    if (!IsType<std::string>(index)) return otherwise;
    const auto name = Get<std::string_view>(index);
    const std::optional<Ease> ease = EaseByName(name);
    // A misspelt name raises instead of quietly taking the default, which is kept for an argument
    // that is left out.
    if (!ease) Fail("there is no ease {}", name);
    return *ease;
}

// Only the boolean true.
bool FlagAt(int index) { return Optional<bool>(index, false); }

// The middle point is halfway between the ends, shifted by the bow. From (0, 0, 0) to (200, 100,
// 0) with kCoinBow it is (100, 50, 0) + (-70, 0, 0) = (30, 50, 0).
std::array<Vec3, 3> ThreePoints(const Vec3& from, const Vec3& to, const Vec3& bow) {
    return {from, (from + to) * 0.5f + bow, to};
}

// A tween that snaps to whole units rounds every point on its way.
void RequireSnappable(const Transform& transform, const Vec3& to) {
    Wdgt::ToLua::LuaToWidget::RequireWholeReach(transform.LocalPosition(), transform.Name());
    Wdgt::ToLua::LuaToWidget::RequireWholeReach(to, "the end of a move");
}

// Null when the object is gone and also when it lacks the component, so callers need one check for
// both.
template <class T>
T* ComponentOfSelf() {
    const GameObject* object = GetGameObject(1);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

int LuaToGameObjectTween::GO_TweenPosition(lua_State*) {
    Transform* transform = GetTransform(1);
    if (!transform) return 0;
    const Vec3 to = Get<Vec3>(2);
    const float seconds = Get<float>(3);
    const Ease ease = EaseAt(4, Ease::Linear);
    const bool speedBased = FlagAt(5);
    RequireSnappable(*transform, to);
    Tweens::Kill(*transform);
    // The number from argument 3 is passed on unchanged even when argument 5 is true;
    // SetSpeedBased alone tells the tween how to take it.
    Tweens::LocalMove(*transform, to, seconds).SetSnapping().SetEase(ease).SetSpeedBased(speedBased);
    return 0;
}

// Moves in local space like GO_TweenPosition, but along a curve and without snapping, so the ends
// need not pass RequireSnappable.
int LuaToGameObjectTween::GO_TweenCoinPosition(lua_State*) {
    Transform* transform = GetTransform(1);
    if (!transform) return 0;
    const Vec3 to = Get<Vec3>(2);
    const float seconds = Get<float>(3);
    const Ease ease = EaseAt(4, Ease::InSine);
    const bool speedBased = FlagAt(5);
    Tweens::Kill(*transform);
    // The start is read after the kill, so the curve begins exactly where the earlier tween left
    // the object.
    const std::array<Vec3, 3> path = ThreePoints(transform->LocalPosition(), to, kCoinBow);
    Tweens::LocalPath(*transform, path, seconds, PathKind::CatmullRom).SetEase(ease).SetSpeedBased(speedBased);
    return 0;
}

// Back and forth by the offset; the way ends at z = 0. Endless loops stay until killed.
int LuaToGameObjectTween::GO_TweenWdgtSwing(lua_State*) {
    Transform* transform = GetTransform(1);
    if (!transform) return 0;
    const Vec3 offset = Get<Vec3>(2);
    const float seconds = Get<float>(3);
    const Ease ease = EaseAt(4, Ease::Linear);
    const int loops = Optional<int>(5, kLoopForever);
    // The swing starts from wherever the object is now. If a swing from x = 0 by 40 is replaced at
    // x = 25 with the same offset, the new one runs between 25 and 65.
    const Vec3 from = transform->LocalPosition();
    // The offset's z is ignored: from (10, 20, 5) with the offset (30, 0, 9) the far end is (40,
    // 20, 0).
    const Vec3 to{from.x + offset.x, from.y + offset.y, 0};
    RequireSnappable(*transform, to);
    Tweens::Kill(*transform);
    Tweens::LocalMove(*transform, to, seconds)
        .SetSnapping()
        .SetAutoKill(loops > 0)
        .SetEase(ease)
        .SetLoops(loops, LoopKind::Yoyo);
    return 0;
}

int LuaToGameObjectTween::GO_TweenWdgtScale(lua_State*) {
    GameObject* object = GetGameObject(1);
    if (!object) return 0;
    const Vec3 from = Get<Vec3>(2);
    const Vec3 to = Get<Vec3>(3);
    const float seconds = Get<float>(4);
    const Ease ease = EaseAt(5, Ease::InOutBack);
    Transform& transform = object->GetTransform();
    Tweens::Kill(transform);
    // A ScaleTween component works on the scale as well and could pull against the new tween. It
    // stays disabled afterwards, as nothing here enables it again.
    if (ScaleTween* scaling = object->GetComponent<ScaleTween>()) scaling->SetEnabled(false);
    // Applied at once, so that the tween sets out from the given scale and not from the one the
    // object happens to have.
    transform.SetLocalScale(from);
    Tweens::Scale(transform, to, seconds).SetEase(ease);
    return 0;
}

// Its target is the object, so GO_TweenWdgtKill, which goes by the transform and the id, leaves it running.
int LuaToGameObjectTween::GO_TweenWdgtFade(lua_State*) {
    GameObject* object = GetGameObject(1);
    if (!object) return 0;
    const float from = Get<float>(2);
    const float to = Get<float>(3);
    const float seconds = Get<float>(4);
    const Ease ease = EaseAt(5, Ease::InOutBack);
    // Comes before the search for a panel, so tweens that target the object end even when there is
    // nothing to fade.
    Tweens::Kill(*object);
    Panel* panel = object->GetComponent<Panel>();
    if (!panel) return 0;
    panel->SetAlpha(from);
    // The explicit target is what lets the Kill above find this fade on the next call.
    TwxExtension::DOFade(*panel, to, seconds).SetTarget(*object).SetEase(ease);
    return 0;
}

int LuaToGameObjectTween::GO_TweenWdgtKill(lua_State*) {
    GameObject* object = GetGameObject(1);
    if (!object) return 0;
    const bool complete = FlagAt(2);
    const std::string id = TwxExtension::IdOf(*object);
    // Two keys are needed because tweens are marked in two ways: a reward's sequence carries the
    // id, while moves and scales belong to the transform. With the flag set they jump to their end
    // values first; otherwise the object stays where it is.
    for (const TweenKey key : {TweenKey(id), TweenKey(object->GetTransform())}) {
        complete ? Tweens::CompleteAndKill(key) : Tweens::Kill(key);
    }
    return 0;
}

// Plays once unless argument 4 gives a count. With more loops, every second one runs backwards.
int LuaToGameObjectTween::GO_TweenWdgtPunch(lua_State*) {
    GameObject* object = GetGameObject(1);
    if (!object) return 0;
    const Vec3 punch = Get<Vec3>(2);
    const float seconds = Get<float>(3);
    const int loops = Optional<int>(4, 1);
    TwxExtension::DOSpritePunch(*object, punch, seconds).SetLoops(loops, LoopKind::Yoyo);
    return 0;
}

int LuaToGameObjectTween::GO_TweenWdgtShakePunch(lua_State*) {
    if (GameObject* object = GetGameObject(1)) TwxExtension::DOShakePunch(*object);
    return 0;
}

int LuaToGameObjectTween::GO_TweenWdgtPopScale(lua_State*) {
    if (GameObject* object = GetGameObject(1)) TwxExtension::DOPopScale(*object, Optional<float>(2, kDefaultPopScale));
    return 0;
}

int LuaToGameObjectTween::GO_TweenWdgtAnimSprite(lua_State*) {
    if (SpriteAnimation* animation = ComponentOfSelf<SpriteAnimation>()) animation->Rewind();
    return 0;
}

int LuaToGameObjectTween::GO_TweenWdgtFlowLight(lua_State*) {
    WdgtFlowTexture* light = ComponentOfSelf<WdgtFlowTexture>();
    if (!light) return 0;
    // An argument left out keeps the component's present value, so what one call sets lasts into
    // the next.
    light->mTimeInteval = Optional<float>(2, light->mTimeInteval);
    light->mUvSpeed = Optional<float>(3, light->mUvSpeed);
    light->RetryTexture();
    light->PlayOnceAgain();
    return 0;
}

int LuaToGameObjectTween::GO_TweenWdgtUpDown(lua_State*) {
    AnimateUpDown* bob = ComponentOfSelf<AnimateUpDown>();
    if (!bob) return 0;
    if (!Get<bool>(2)) {
        bob->StopAnimation();
        return 0;
    }
    // Unlike in GO_TweenWdgtFlowLight, times left out go back to 1 and 0.5 on each start, whatever
    // the component held before.
    bob->p_duration = Optional<float>(3, 1);
    bob->p_delay = Optional<float>(4, 0.5f);
    bob->StartAnimation();
    return 0;
}

int LuaToGameObjectTween::GO_TweenWdgtPudding(lua_State*) {
    const GameObject* object = GetGameObject(1);
    AnimatePudding* wobble = object ? object->GetComponent<AnimatePudding>() : nullptr;
    // An inactive object, or one under an inactive parent, is skipped before argument 2 is read,
    // so a stop is ignored there just like a start.
    if (!wobble || !object->ActiveInHierarchy()) return 0;
    if (!Get<bool>(2)) {
        wobble->StopAnimation();
        return 0;
    }
    wobble->playNotRandom = FlagAt(3);
    wobble->StartAnimation();
    return 0;
}

int LuaToGameObjectTween::GO_TweenWdgtRotate(lua_State*) {
    // Scripts pass these numbers, 1 to 4, as argument 2, so their order must not change. Any other
    // number does nothing.
    enum Mode { kPlay = 1, kWait, kStop, kPlayUpdate };
    Rotate2DComponent& spin = Rotate2DComponent::CheckArg(SelfObject());
    switch (Get<int>(2)) {
        case kPlay:
            // A play without a speed returns to the default of 20 and does not keep the speed of
            // the play before.
            spin.YO_angleSpeed = Optional<float>(3, kDefaultSpinSpeed);
            spin.Play();
            break;
        case kWait: spin.Wait(Get<float>(3)); break;
        case kStop:
            spin.YO_angleUpdate = false;
            spin.Stop();
            break;
        case kPlayUpdate:
            spin.YO_angleSpeed = Optional<float>(3, kDefaultSpinSpeed);
            spin.PlayUpdate();
            break;
        default: break;
    }
    return 0;
}

int LuaToGameObjectTween::GO_TweenWdgtCoinRoutee(lua_State*) {
    GameObject* parent = GetGameObject(1);
    if (!parent) return 0;
    // Everything is read before anything is spawned.
    const int shape = Get<int>(2);
    if (shape < 0 || shape > kLastShape) Fail("there is no reward shape {}", shape);
    const Vec3 from = Get<Vec3>(3);
    const Vec3 to = Get<Vec3>(4);
    // The duration may be left out, and the flag then moves up into its place. With argument 5 =
    // true the flight takes 0.8 and is speed based; with 5 = 2 and 6 = true it takes 2 and is
    // speed based. A nil in 5 does not hold the place: the flag is then read from 5 and comes out
    // false.
    const bool durationGiven = IsType<float>(5);
    const float seconds = durationGiven ? Get<float>(5) : kRewardSeconds;
    const bool speedBased = FlagAt(durationGiven ? 6 : 5);

    GameObject* reward = Fx_CoinRouteeHandler::CreateShape(parent, shape);
    if (!reward) return 0;
    const std::string id = TwxExtension::IdOf(*reward);
    // Rewards are pooled, so a tween from an earlier use may still carry this id. It is brought to
    // its end before the scale and position are set, so that it cannot overwrite them later.
    Tweens::Complete(id);
    Transform& transform = reward->GetTransform();
    // An earlier flight leaves the object at kRewardEndScale, so the full size has to be restored.
    transform.SetLocalScale(Vec3(1));
    transform.SetPosition(from);

    const std::array<Vec3, 3> path = ThreePoints(from, to, kRewardBow);
    const SpawnTicket ticket(reward);
    // The shrinking is appended and so waits for the flight to end. With the default time and no
    // speed basis, the reward flies from 0 to 0.8 seconds, shrinks until 1.0 and is then recycled.
    // The callback runs after this function has returned, so it holds its own copy of the ticket.
    Tweens::NewSequence()
        .SetId(id)
        .Insert(0, Tweens::Path(transform, path, seconds).SetSpeedBased(speedBased).SetEase(Ease::InSine))
        .Append(Tweens::Scale(transform, Vec3(kRewardEndScale), kRewardShrinkSeconds).SetEase(Ease::InSine))
        .AppendCallback([ticket] { ticket.Recycle(); });
    // The stars get the same path, time and flag as the reward, so that the trail matches its
    // flight.
    Fx_CoinRouteeHandler::AnimationStarFlow(path, seconds, speedBased);
    return 0;
}

void LuaToGameObjectTween::Register(lua_State*) {
    using T = LuaToGameObjectTween;
    constexpr LuaBinding kTweens[] = {
        {"GO_PlayAnimation", T::GO_PlayAnimation},
        {"Animator_Play", T::Animator_Play},
        {"Animator_Stop", T::Animator_Stop},
        {"Animator_PlayByParam", T::Animator_PlayByParam},
        {"Animator_GetCurrentStateLength", T::Animator_GetCurrentStateLength},
        {"GO_TweenPosition", T::GO_TweenPosition},
        {"GO_TweenCoinPosition", T::GO_TweenCoinPosition},
        {"GO_TweenWdgtUpDown", T::GO_TweenWdgtUpDown},
        {"GO_TweenWdgtScale", T::GO_TweenWdgtScale},
        {"GO_TweenWdgtSwing", T::GO_TweenWdgtSwing},
        {"GO_TweenWdgtFade", T::GO_TweenWdgtFade},
        {"GO_TweenWdgtKill", T::GO_TweenWdgtKill},
        {"GO_TweenWdgtRotate", T::GO_TweenWdgtRotate},
        {"GO_TweenWdgtFlowLight", T::GO_TweenWdgtFlowLight},
        {"GO_TweenWdgtPunch", T::GO_TweenWdgtPunch},
        {"GO_TweenWdgtAnimSprite", T::GO_TweenWdgtAnimSprite},
        {"GO_TweenWdgtPopScale", T::GO_TweenWdgtPopScale},
        {"GO_TweenWdgtShakePunch", T::GO_TweenWdgtShakePunch},
        {"GO_TweenWdgtPudding", T::GO_TweenWdgtPudding},
        {"GO_TweenWdgtCoinRoutee", T::GO_TweenWdgtCoinRoutee},
    };
    // Bind names no class and adds to the one this scope has opened. The scope needs its name: an
    // unnamed temporary would be gone before Bind runs.
    const RgsObject scope = RgsClass<GameObject, Object>("Gmx.GameObject");
    Bind(kTweens);
}

}  // namespace veldrane
