/*
 * Lets scripts start, stop and measure an object's animator. A missing animator is logged by
 * GO_PlayAnimation, while the other functions raise it as a script error through RequireAnimator.
 */
#include "foundation/FWDebugUtil.h"
#include "luaapi/objects/LuaToGameObject.h"
#include "luaapi/tween/LuaToGameObjectTween.h"
#include "platform/render/animation/Animator.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

// Fail throws, so the null pointer is never dereferenced and callers get a reference they need not
// check.
Animator& RequireAnimator(Animator* animator) {
    if (!animator) Fail("there is no animator");
    return *animator;
}

}  // namespace

int LuaToGameObjectTween::GO_PlayAnimation(lua_State*) {
    const GameObject* object = GetGameObject(1);
    if (!object) return 0;
    Animator* animator = object->GetComponent<Animator>();
    if (!animator) {
        FWDebugUtil::LogError("GO_PlayAnimation err.not find Animator");
        return 0;
    }
    const auto state = Get<std::string>(2);
    // Self is argument 1, so object:GO_PlayAnimation("run", 2) plays at speed 2 and
    // object:GO_PlayAnimation("run") at 1.
    const float speed = Optional<float>(3, 1);
    animator->Rebind();
    animator->SetEnabled(true);
    animator->speed = speed;
    animator->Play(state);
    return 0;
}

// Neither rebinds nor sets the speed, so a speed left by GO_PlayAnimation still holds.
int LuaToGameObjectTween::Animator_Play(lua_State*) {
    const auto state = Get<std::string>(2);
    Animator& animator = RequireAnimator(LuaToGameObject::GetSelfComponent<Animator>(3));
    animator.SetEnabled(true);
    animator.Play(state);
    return 0;
}

int LuaToGameObjectTween::Animator_Stop(lua_State*) {
    RequireAnimator(LuaToGameObject::GetSelfComponent<Animator>(2)).SetEnabled(false);
    return 0;
}

int LuaToGameObjectTween::Animator_PlayByParam(lua_State*) {
    Animator& animator = RequireAnimator(Get<Animator>(1));
    // Set before Play, so that the state starts with the parameter's new value.
    animator.SetFloat(Get<std::string_view>(2), Get<float>(3));
    animator.Play(Get<std::string_view>(4), Get<float>(5));
    return 0;
}

int LuaToGameObjectTween::Animator_GetCurrentStateLength(lua_State*) {
    return Put(RequireAnimator(Get<Animator>(1)).CurrentStateLength());
}

}  // namespace veldrane
