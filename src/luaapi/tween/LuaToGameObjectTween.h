// The tweens and animations that scripts start on scene objects, bound into "Gmx.GameObject". Self is the object, or a
// component on it. Tweens are found again by their target, or by the object's instance id in decimal.
#pragma once

#include "luaapi/LuaArgs.h"

namespace veldrane {

class LuaToGameObjectTween {
public:
    static void Register(lua_State* L);

    // Moves and scales.
    static int GO_TweenPosition(lua_State* L);
    static int GO_TweenCoinPosition(lua_State* L);
    static int GO_TweenWdgtSwing(lua_State* L);
    static int GO_TweenWdgtScale(lua_State* L);
    static int GO_TweenWdgtFade(lua_State* L);
    static int GO_TweenWdgtKill(lua_State* L);

    // The ready-made effects and the looping components.
    static int GO_TweenWdgtPunch(lua_State* L);
    static int GO_TweenWdgtShakePunch(lua_State* L);
    static int GO_TweenWdgtPopScale(lua_State* L);
    static int GO_TweenWdgtAnimSprite(lua_State* L);
    static int GO_TweenWdgtFlowLight(lua_State* L);
    static int GO_TweenWdgtUpDown(lua_State* L);
    static int GO_TweenWdgtPudding(lua_State* L);
    static int GO_TweenWdgtRotate(lua_State* L);
    // A reward flies from one world point to another, with a trail of stars, and goes back to its pool.
    static int GO_TweenWdgtCoinRoutee(lua_State* L);

    // The object's animator (LuaToGameObjectAnimator.cpp).
    static int GO_PlayAnimation(lua_State* L);
    static int Animator_Play(lua_State* L);
    static int Animator_Stop(lua_State* L);
    static int Animator_PlayByParam(lua_State* L);
    static int Animator_GetCurrentStateLength(lua_State* L);
};

}  // namespace veldrane
